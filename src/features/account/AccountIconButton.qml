import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A small round icon control with a tooltip (close, paste).
TvButton {
    id: button

    property string iconAsset
    property string tooltip

    width: 36
    height: 36
    disabledOpacity: 0.4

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
