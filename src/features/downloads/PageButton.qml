import QtQuick
import QuorVanta.Core
import QuorVanta

// A small button of the downloads page; filled in the accent colour, or destructive in red. The
// accent border shows the keyboard focus only.
TvButton {
    id: control
    property string text
    property bool filled: false
    property bool destructive: false
    readonly property color tone: destructive ? AppTheme.downloadsDanger : (filled ? AppTheme.accent : AppTheme.white20)

    implicitHeight: 36
    implicitWidth: label.implicitWidth + 28

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusSmall
        color: control.filled ? control.tone : (control.pressed ? AppTheme.white08 : "transparent")
        border.width: control.keyboardFocus ? 2 : 1
        border.color: control.keyboardFocus ? AppTheme.accent : control.tone
    }
    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        text: control.text
        textFormat: Text.PlainText
        color: control.filled ? AppTheme.black : (control.destructive ? AppTheme.downloadsDanger : AppTheme.onSurface)
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
