import QtQuick
import QuorVanta.Core
import QuorVanta

// A dialog's button: an outlined label that fills with the accent while highlighted.
TvButton {
    id: button

    property string label

    implicitHeight: 48
    ensureVisible: false
    alignment: 0.5
    trackContent: false

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControl
        color: button.highlighted ? AppTheme.accent10 : "transparent"
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? AppTheme.accent : AppTheme.white12
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
    }

    Text {
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBody
    }
}
