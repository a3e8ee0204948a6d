import QtQuick
import QuorVanta.Core
import QuorVanta

// A focusable button of the account page: accent-filled with black text, or outlined with light
// text; while `busy` a small spinner replaces the label.
TvButton {
    id: button

    property string label
    property bool filled: false
    property string iconAsset

    implicitHeight: 48
    implicitWidth: labelText.implicitWidth + 40
    disabledOpacity: 0.45
    ensureVisible: true
    alignment: 0.5

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControl
        color: button.filled ? AppTheme.accent
                             : (button.highlighted ? AppTheme.accent10 : "transparent")
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? (button.filled ? AppTheme.white : AppTheme.accent)
                                         : (button.filled ? AppTheme.accent : AppTheme.white18)
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: !button.busy
        SvgIcon {
            visible: button.iconAsset !== ""
            anchors.verticalCenter: parent.verticalCenter
            asset: button.iconAsset
            size: 18
            width: 18
            height: 18
            color: button.filled ? AppTheme.black : AppTheme.onSurface
        }
        Text {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.filled ? AppTheme.black : AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.Medium
        }
    }

    LoadingSpinner {
        anchors.centerIn: parent
        visible: button.busy
        color: button.filled ? AppTheme.black : AppTheme.accent
        width: 20
        height: 20
    }
}
