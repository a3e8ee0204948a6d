import QtQuick
import QtQuick.Layouts
import QuorVanta.Core
import QuorVanta

// The side rail: the six tabs, the account entries and the version. It widens under the mouse.
Rectangle {
    id: rail
    objectName: "desktopRail"

    required property TvShellState shell
    readonly property bool expanded: hover.hovered
    signal select(string key)

    implicitWidth: expanded ? 260 : 72
    Behavior on implicitWidth { NumberAnimation { duration: 190; easing.type: Easing.OutCubic } }
    color: AppTheme.shellFill4
    clip: true

    HoverHandler { id: hover }

    Rectangle {
        x: 0 // the edge toward the content, whatever the mirroring
        width: 1
        height: parent.height
        color: AppTheme.shellDivider
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item { Layout.preferredHeight: 14 }
        RailExpandedAction {
            objectName: "railAccountCard"
            visible: rail.expanded
            Layout.fillWidth: true
            expanded: true
            iconAsset: "assets/icons/ic_sidebar_user.svg"
            label: rail.shell.accountCardLabel
            subtitle: rail.shell.accountCardSubtitle
            onClicked: rail.select("account")
        }
        Item {
            visible: rail.expanded
            Layout.preferredHeight: 10
        }
        Repeater {
            model: rail.shell.railEntries
            DesktopRailButton {
                required property var modelData
                objectName: "rail-" + modelData.key
                Layout.fillWidth: true
                spec: modelData
                selected: rail.shell.tabKey === modelData.key
                expanded: rail.expanded
                onClicked: rail.select(modelData.key)
            }
        }
        Item { Layout.fillHeight: true }
        RailExpandedAction {
            objectName: "railAccountAction"
            Layout.fillWidth: true
            expanded: rail.expanded
            iconAsset: "assets/icons/ic_sidebar_user.svg"
            label: rail.shell.accountActionLabel
            onClicked: rail.select("account")
        }
        Item { Layout.preferredHeight: 10 }
        RailExpandedAction {
            objectName: "railSecondaryAction"
            Layout.fillWidth: true
            expanded: rail.expanded
            iconAsset: rail.shell.secondaryAction.iconAsset
            label: rail.shell.secondaryAction.label
            onClicked: rail.select(rail.shell.secondaryAction.key)
        }
        Item { Layout.preferredHeight: 14 }
        Text {
            objectName: "railVersion"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: rail.shell.version.length === 0 ? ""
                  : (rail.expanded ? UiTexts.railVersionPrefix + rail.shell.version : rail.shell.version)
            textFormat: Text.PlainText
            color: AppTheme.shellText59
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTiny
        }
        Item { Layout.preferredHeight: 18 }
    }
}
