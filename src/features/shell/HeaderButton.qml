import QtQuick
import QuorVanta.Core
import QuorVanta

// A header button: an optional label, then its icon (icons are never mirrored).
TvButton {
    id: button

    property string label
    property string iconAsset

    readonly property bool hasLabel: label.length > 0

    implicitHeight: 48
    implicitWidth: Math.max(hasLabel ? 132 : 52, row.implicitWidth + (hasLabel ? 36 : 24))
    // Mouse buttons: arrow-key traversal stays inside the content area.
    activeFocusOnTab: false

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusLarge
        color: button.pressed ? AppTheme.shellFill17 : (button.hovered ? AppTheme.shellFill13 : AppTheme.shellFill9)
        border.width: 1
        border.color: AppTheme.shellBorder19
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    Item {
        anchors.fill: parent
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            Text {
                visible: button.hasLabel
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitle
                font.weight: Font.Bold
            }
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                asset: button.iconAsset
                size: 23
                width: 23
                height: 23
                color: AppTheme.onSurface
            }
        }
    }
}
