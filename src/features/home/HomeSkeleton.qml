import QtQuick
import QuorVanta
import QuorVanta.Core

// Stands in for the home page while it loads: the band and two rows of poster blocks.
Item {
    id: skeleton
    property var dimens
    readonly property real inset: Math.max(dimens.gutter, 28)

    Column {
        width: parent.width
        Shimmer {
            width: parent.width
            height: HomeMetrics.heroHeight(skeleton.Window.height)
        }
        Item { width: 1; height: 20 }
        Repeater {
            model: 2
            Column {
                width: skeleton.width
                Item {
                    width: skeleton.width
                    height: 19
                    Shimmer {
                        anchors.left: parent.left // the start side: mirrored to the right
                        anchors.leftMargin: skeleton.inset
                        width: 160
                        height: 19
                        radius: AppTheme.radiusMini
                    }
                }
                Item { width: 1; height: 10 }
                Item {
                    width: skeleton.width
                    height: skeleton.dimens.posterHeight + 42
                    clip: true
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: skeleton.inset
                        spacing: 12
                        Repeater {
                            model: 8
                            Shimmer {
                                width: skeleton.dimens.posterWidth
                                height: skeleton.dimens.posterHeight
                                radius: AppTheme.radiusControl
                            }
                        }
                    }
                }
            }
        }
    }
}
