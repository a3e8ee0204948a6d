import QtQuick
import QuorVanta.Core
import QuorVanta

// The heading over a grid page.
Item {
    property alias title: label.text
    width: parent ? parent.width : 0
    implicitHeight: label.implicitHeight + 20 + 6

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        y: 20
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft // the start side: mirrored to the right
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontTitleLarge
        font.weight: Font.Bold
        lineHeight: 1.0
        elide: Text.ElideRight
    }
}
