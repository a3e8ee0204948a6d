import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A 43 px square of the control bar: an icon (white, or the accent when selected), the tooltip,
// and a faint highlight under the pointer. A press runs the action and shows the controls anew.
TvButton {
    id: button
    required property PlayerControls controls
    property string iconAsset
    property string tooltip
    property bool selected: false

    width: 43
    height: 43
    ToolTip.visible: tooltip.length > 0 && hovered
    ToolTip.text: tooltip
    ToolTip.delay: 450

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCompact
        color: button.highlighted ? AppTheme.white10 : "transparent"
        border.width: button.activeFocus ? 1 : 0
        border.color: AppTheme.white50
    }
    SvgIcon {
        anchors.centerIn: parent
        asset: button.iconAsset
        size: 24; width: 24; height: 24
        color: button.selected ? AppTheme.accent : AppTheme.onSurface
    }
    onClicked: controls.showControls()
    // Enter and Select act on the focused button; every other key is the player's first, so
    // that Space plays or pauses wherever the focus is in the bar.
    onKeyArrived: (event, down) => {
        if (down && event.key !== Qt.Key_Return && event.key !== Qt.Key_Select)
            event.accepted = controls.keyPressed(event.key, event.isAutoRepeat, event.nativeScanCode)
    }
}
