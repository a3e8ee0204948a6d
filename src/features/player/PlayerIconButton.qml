import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A round icon button of the panels with its tooltip (shown after a 450 ms rest).
TvButton {
    id: button
    property string iconAsset
    property string tooltip
    property bool flipped: false
    width: 36
    height: 36
    ToolTip.visible: tooltip.length > 0 && hovered
    ToolTip.text: tooltip
    ToolTip.delay: 450
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusLargeWide
        color: button.highlighted ? AppTheme.white12 : "transparent"
    }
    SvgIcon {
        anchors.centerIn: parent
        asset: button.iconAsset
        size: 20; width: 20; height: 20
        color: AppTheme.onSurface
        // The back arrow points to where the subtitle menu came from, at the start edge.
        transform: Scale { origin.x: 10; xScale: button.flipped ? -1 : 1 }
    }
}
