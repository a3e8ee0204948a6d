import QtQuick
import QuorVanta
import QuorVanta.Core

// The home page's retry button; takes the focus by itself.
TvFocusable {
    id: button
    autofocus: true
    width: label.implicitWidth + 48
    height: 48

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.highlighted ? Qt.rgba(0.96, 0.68, 0.07, 0.16) : "#141920"
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? AppTheme.accent : Qt.rgba(1, 1, 1, 0.1)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: UiTexts.homeRetry
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
        font.weight: Font.Medium
    }
}
