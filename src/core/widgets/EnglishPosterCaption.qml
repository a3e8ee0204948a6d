import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// One Latin line under a poster, left to right, elided; the full caption shows on hover.
// Cells reserve PosterCaptionRules.heightFor(fontSize) whether or not a caption shows.
Item {
    id: root

    property string text
    property real fontSize: 12

    readonly property string caption: PosterCaptionRules.caption(text)
    readonly property bool truncated: label.truncated

    implicitWidth: caption.length > 0 ? label.implicitWidth + 6 : 0
    implicitHeight: caption.length > 0 ? label.implicitHeight + 5 : 0
    visible: caption.length > 0

    Text {
        id: label
        objectName: "captionText"
        LayoutMirroring.enabled: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 3
        anchors.rightMargin: 3
        anchors.topMargin: 5
        text: root.caption
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: root.fontSize
        font.weight: Font.DemiBold
        lineHeight: 1.2
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter

        HoverHandler { id: hover }

        ToolTip {
            visible: hover.hovered && root.caption.length > 0
            delay: 500
            contentItem: Text {
                text: root.caption
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                Accessible.ignored: true
            }
        }
    }
}
