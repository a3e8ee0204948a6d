import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A small round icon control with a tooltip (close, paste).
TvFocusable {
    id: button

    property string iconAsset
    property string tooltip
    signal pressed()

    width: 36
    height: 36
    opacity: enabled ? 1 : 0.4
    onActivated: button.pressed()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.highlighted ? AppTheme.white12 : "transparent"
        border.width: button.activeFocus ? 2 : 0
        border.color: AppTheme.accent
    }
    SvgIcon {
        anchors.centerIn: parent
        asset: button.iconAsset
        size: 18
        width: 18
        height: 18
        color: AppTheme.onSurface
    }
    ToolTip.visible: button.hovered && button.tooltip !== ""
    ToolTip.text: button.tooltip
}
