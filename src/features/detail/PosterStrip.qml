import QtQuick
import QuorVanta.Core
import QuorVanta

// A horizontal strip of focusable posters of the compact page; select(index) on activation.
ListView {
    id: strip
    property var posters: []
    property real posterWidth: 120
    property real posterHeight: 180
    signal select(int index)

    orientation: ListView.Horizontal
    spacing: 12
    leftMargin: 18
    rightMargin: 18
    clip: true
    model: posters
    delegate: TvFocusable {
        id: cell
        required property int index
        required property var modelData
        width: strip.posterWidth
        height: strip.posterHeight
        ensureVisible: true
        trackContent: true
        onActivated: () => strip.select(cell.index)
        scale: highlighted ? 1.06 : 1
        Behavior on scale { NumberAnimation { duration: 150 } }
        RoundedImage {
            anchors.fill: parent
            radius: AppTheme.radiusControl
            source: cell.modelData
        }
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.radiusControl
            color: "transparent"
            border.width: 3
            border.color: AppTheme.accent
            visible: cell.highlighted
        }
    }
}
