import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A 43 px square of the control bar: an icon (white, or the accent when selected), the tooltip,
// and a faint highlight under the pointer. A tap runs the action, then shows the controls.
AbstractButton {
    id: button
    required property PlayerControls controls
    property string iconAsset
    property string tooltip
    property bool selected: false
    signal activated()

    width: 43
    height: 43
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    ToolTip.visible: tooltip.length > 0 && hovered
    ToolTip.text: tooltip
    ToolTip.delay: 450

    background: Rectangle {
        radius: AppTheme.radiusCompact
        color: button.hovered || button.activeFocus ? AppTheme.white10 : "transparent"
        border.width: button.activeFocus ? 1 : 0
        border.color: AppTheme.white50
    }
    contentItem: Item {
        SvgIcon {
            anchors.centerIn: parent
            asset: button.iconAsset
            size: 24; width: 24; height: 24
            color: button.selected ? AppTheme.accent : AppTheme.onSurface
        }
    }
    onClicked: {
        activated()
        controls.showControls()
    }
    // Enter and Select act on the focused button; every other key is the player's first, so
    // that Space plays or pauses wherever the focus is in the bar.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Select) {
            event.accepted = true
            clicked()
        } else {
            event.accepted = controls.keyPressed(event.key, event.isAutoRepeat, event.nativeScanCode)
        }
    }
}
