import QtQuick
import QuorVanta.Core
import QuorVanta

// An account entry of the rail: icon, label and an optional subtitle in a bordered box.
TvButton {
    id: action

    property string iconAsset
    property string label
    property string subtitle
    property bool expanded: false

    readonly property bool hasSubtitle: subtitle.length > 0

    implicitWidth: 72
    implicitHeight: hasSubtitle ? 86 : 52
    // Mouse buttons: arrow-key traversal stays inside the content area.
    activeFocusOnTab: false
    scale: hovered ? 1.04 : 1
    Behavior on scale { NumberAnimation { duration: 170; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: action.expanded ? 12 : 9
        anchors.rightMargin: action.expanded ? 12 : 9
        radius: AppTheme.radiusLarge
        border.width: 1
        border.color: AppTheme.shellBorder18
        color: action.hovered || action.pressed ? AppTheme.shellFill14 : AppTheme.shellFill8
    }

    Item {
        anchors.fill: parent
        SvgIcon {
            visible: !action.expanded
            anchors.centerIn: parent
            asset: action.iconAsset
            size: 24
            width: 24
            height: 24
            color: AppTheme.onSurface
        }
        Row {
            visible: action.expanded
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 12
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                asset: action.iconAsset
                size: 24
                width: 24
                height: 24
                color: AppTheme.onSurface
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - 12
                Text {
                    width: parent.width
                    text: action.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft // mirrored: the start edge
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.weight: Font.Bold
                }
                Text {
                    visible: action.hasSubtitle
                    width: parent.width
                    text: action.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: AppTheme.shellText69
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }
    }
}
