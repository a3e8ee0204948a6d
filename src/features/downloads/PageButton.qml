import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// A small button of the downloads page; highlighted in the accent colour, or destructive in red.
Button {
    id: control
    property bool destructive: false
    readonly property color tone: destructive ? AppTheme.downloadsDanger : (highlighted ? AppTheme.accent : AppTheme.white20)

    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.fontNote
    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        color: control.highlighted ? AppTheme.black : (control.destructive ? AppTheme.downloadsDanger : AppTheme.onSurface)
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: AppTheme.radiusSmall
        color: control.highlighted ? control.tone : (control.down ? AppTheme.white08 : "transparent")
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? AppTheme.accent : control.tone
    }
}
