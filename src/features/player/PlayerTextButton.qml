import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A text button of the player, filled in the accent colour or plain, with an optional icon.
AbstractButton {
    id: button
    property string label
    property string iconAsset
    property bool filled: false

    implicitHeight: 40
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    background: Rectangle {
        radius: AppTheme.radiusCompact
        color: button.filled ? AppTheme.accent
                             : (button.hovered || button.activeFocus ? AppTheme.white12 : "transparent")
        border.width: button.activeFocus ? 2 : 0
        border.color: AppTheme.white
    }
    contentItem: Item {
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
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
