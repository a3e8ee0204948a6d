import QtQuick
import QuorVanta.Core
import QuorVanta

// A text button of the player, filled in the accent colour or plain, with an optional icon.
TvButton {
    id: button
    property string label
    property string iconAsset
    property bool filled: false

    implicitHeight: 40
    implicitWidth: row.implicitWidth + 32
    disabledOpacity: 0.5

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCompact
        color: button.filled ? AppTheme.accent : (button.highlighted ? AppTheme.white12 : "transparent")
        border.width: button.activeFocus ? 2 : 0
        border.color: AppTheme.white
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        SvgIcon {
            visible: button.iconAsset.length > 0
            anchors.verticalCenter: parent.verticalCenter
            asset: button.iconAsset
            size: 20; width: 20; height: 20
            color: button.filled ? AppTheme.black : AppTheme.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: button.filled ? AppTheme.black : AppTheme.accent
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }
}
