import QtQuick
import QuorVanta
import QuorVanta.Core

// The home page's retry button; takes the focus by itself.
TvButton {
    id: button
    autofocus: true
    width: label.implicitWidth + 48
    height: 48

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControl
        color: button.highlighted ? AppTheme.accent16 : AppTheme.panelFill
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? AppTheme.accent : AppTheme.white10
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: UiTexts.homeRetry
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.Medium
    }
}
