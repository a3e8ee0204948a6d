import QtQuick
import QuorVanta
import QuorVanta.Core

// The promotion line between the featured band and the rows. No action, no focus.
Item {
    id: banner
    property string text

    implicitHeight: 36 + box.height + 16

    Rectangle {
        id: box
        x: 14
        y: 36
        width: banner.width - 28
        height: Math.max(58, label.implicitHeight + 20)
        radius: AppTheme.radiusSheet
        color: AppTheme.accent

        Text {
            id: label
            anchors.centerIn: parent
            width: parent.width - 32
            text: banner.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.homeFill5
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.Bold
            lineHeight: 1.55
        }
    }
}
