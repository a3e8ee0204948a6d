import QtQuick
import QuorVanta.Core

// The notice line at the bottom of the window; NoticeHost decides what and how long.
Item {
    id: bar
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 32
    height: card.height
    z: 1000
    visible: opacity > 0
    opacity: NoticeHost.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: AppTheme.themeAnimationMs } }

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(label.implicitWidth + 40, bar.width - 48)
        height: label.implicitHeight + 20
        radius: 10
        color: AppTheme.surface
        border.color: Qt.rgba(1, 1, 1, 0.12)

        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, bar.width - 88)
            text: NoticeHost.text
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
