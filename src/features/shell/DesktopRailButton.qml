import QtQuick
import QuorVanta.Core
import QuorVanta

// One of the rail's six tabs: icon alone when collapsed, label and icon when expanded.
TvButton {
    id: button

    property var spec
    property bool selected: false
    property bool expanded: false

    readonly property color ink: selected ? AppTheme.shellFill7 : AppTheme.white

    implicitWidth: 72
    implicitHeight: 50 + (expanded ? 4 : 10)
    // Mouse buttons: arrow-key traversal stays inside the content area.
    activeFocusOnTab: false
    scale: hovered ? 1.055 : 1
    Behavior on scale { NumberAnimation { duration: 170; easing.type: Easing.OutCubic } }

    Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: button.expanded ? 12 : 9
            anchors.rightMargin: button.expanded ? 12 : 9
            anchors.topMargin: button.expanded ? 2 : 5
            anchors.bottomMargin: button.expanded ? 2 : 5
            radius: AppTheme.radiusLarge
            color: button.selected ? AppTheme.accent
                                   : (button.hovered || button.pressed ? AppTheme.shellFill14 : "transparent")
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }

    Item {
        anchors.fill: parent
        SvgIcon {
            visible: !button.expanded
            anchors.centerIn: parent
            asset: button.spec ? button.spec.iconAsset : ""
            size: 23
            width: 23
            height: 23
            color: button.ink
        }
        Row {
            visible: button.expanded
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Item { width: 14; height: 1 }
            Text {
                width: parent.width - 14 - 23 - 14
                anchors.verticalCenter: parent.verticalCenter
                text: button.spec ? button.spec.label : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft // mirrored: the right edge
                elide: Text.ElideRight
                color: button.ink
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBodyLarge
                font.weight: Font.Bold
            }
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                asset: button.spec ? button.spec.iconAsset : ""
                size: 23
                width: 23
                height: 23
                color: button.ink
            }
            Item { width: 14; height: 1 }
        }
    }
}
