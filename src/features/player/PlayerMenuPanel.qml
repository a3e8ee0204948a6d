import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QuorVanta.Core
import QuorVanta

// A side panel: a dark rounded card, right to left, with a header (back, title, close), a thin
// divider and a scrolling body whose scroll bar shows whenever the body is taller than the panel.
// Below 115 px of height the header scrolls with the body. The bar is the panel's own: the
// application's style has none.
Rectangle {
    id: panel
    property string title
    property string closeTooltip
    property bool hasBack: false
    property real availableHeight: 560
    default property alias body: bodyColumn.data
    signal closeClicked()
    signal backClicked()

    readonly property bool compact: availableHeight < 115
    implicitHeight: Math.min(availableHeight, header.height + 1 + bodyColumn.implicitHeight + 24)
    radius: AppTheme.radiusLarge
    color: AppTheme.playerFill9
    border.color: AppTheme.white08
    clip: true
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Swallows taps so that they do not reach the dim layer.
    MouseArea { anchors.fill: parent }

    Flickable {
        id: scroller
        objectName: "panel-scroller"
        anchors.fill: parent
        anchors.topMargin: panel.compact ? 0 : header.height + 1
        contentHeight: (panel.compact ? header.height + 1 : 0) + bodyColumn.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: T.ScrollBar {
            id: bar
            objectName: "panel-scroll-bar"
            policy: T.ScrollBar.AlwaysOn
            visible: scroller.contentHeight > scroller.height
            implicitWidth: 12
            padding: 4
            contentItem: Rectangle {
                implicitWidth: 4
                radius: AppTheme.radiusTrack
                color: (bar.pressed || bar.hovered ? AppTheme.white60 : AppTheme.white38)
            }
            background: Rectangle {
                x: (bar.width - width) / 2
                y: bar.topPadding
                width: 4
                height: bar.availableHeight
                radius: AppTheme.radiusTrack
                color: AppTheme.white08
            }
        }
        Column {
            id: bodyColumn
            y: (panel.compact ? header.height + 1 : 0) + 12
            x: 14
            width: scroller.width - 28
            spacing: 4
        }
    }

    Item {
        id: header
        width: parent.width
        height: Math.max(56, titleText.implicitHeight + 24)
        y: panel.compact ? -scroller.contentY : 0
        Row {
            id: headerStart
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            PlayerIconButton {
                visible: panel.hasBack
                iconAsset: "assets/icons/ic_header_back.svg"
                tooltip: UiTexts.playerBackToSubtitleMenu
                flipped: true
                onClicked: panel.backClicked()
            }
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: panel.width - 120
                text: panel.title
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitleLarge
                font.bold: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        PlayerIconButton {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            iconAsset: "assets/icons/ic_player_close.svg"
            tooltip: panel.closeTooltip
            onClicked: panel.closeClicked()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.white10
        }
    }
}
