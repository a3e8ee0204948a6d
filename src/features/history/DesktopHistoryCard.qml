import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A card of the wide history grid: the poster with its shade, a play mark, the episode, title
// and progress; a click or the select keys open the entry's dialog (which offers the removal
// too), the corner button removes the entry.
TvFocusable {
    id: card
    objectName: "desktopHistoryCard"

    property var entry
    signal openRequested()
    signal deleteRequested()

    ensureVisible: true
    alignment: 0.35
    trackContent: true
    onActivated: card.openRequested()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    RoundedImage {
        anchors.fill: parent
        radius: AppTheme.radiusLarge
        source: card.entry ? card.entry.posterUrl : ""
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusLarge
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: AppTheme.black90 }
        }
    }
    SvgIcon {
        anchors.centerIn: parent
        asset: "assets/icons/ic_play.svg"
        size: 54
        color: AppTheme.onSurface
        scale: card.highlighted ? 1.15 : 1
        Behavior on scale { NumberAnimation { duration: 140 } }
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: 12
        spacing: 6
        Text {
            width: parent.width
            visible: text.length > 0
            text: card.entry ? card.entry.wideEpisodeLabel : ""
            textFormat: Text.PlainText
            color: AppTheme.accent
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
            font.weight: Font.Bold
        }
        Text {
            objectName: "historyCardTitle"
            width: parent.width
            // At the start edge (mirrored to the right), a Latin title too.
            horizontalAlignment: Text.AlignLeft
            text: card.entry ? card.entry.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitle
            font.weight: Font.Bold
        }
        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                width: parent.width - (percent.visible ? percent.width + 8 : 0)
                height: 4
                radius: AppTheme.radiusTrack
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.white20
                Rectangle {
                    objectName: "historyProgressFill"
                    anchors.left: parent.left // grows from the start edge: mirrored, the right
                    width: parent.width * (card.entry ? card.entry.progress : 0)
                    height: parent.height
                    radius: AppTheme.radiusTrack
                    color: AppTheme.accent
                }
            }
            Text {
                id: percent
                visible: text.length > 0
                text: card.entry ? card.entry.percentText : ""
                textFormat: Text.PlainText
                color: AppTheme.white80
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusLarge
        color: "transparent"
        visible: card.highlighted
        border.width: 2
        border.color: AppTheme.accent
    }
    // The top-left corner in any direction.
    RoundButton {
        id: remove
        objectName: "historyDelete"
        LayoutMirroring.enabled: false
        x: 10
        y: 10
        width: 36
        height: 36
        focusPolicy: Qt.NoFocus
        ToolTip.visible: hovered
        ToolTip.text: UiTexts.historyRemoveTitle
        background: Rectangle {
            radius: AppTheme.radiusLargeWide
            color: remove.hovered ? AppTheme.historyDanger90 : AppTheme.black55
            border.width: 1
            border.color: remove.hovered ? AppTheme.errorSoft : AppTheme.white20
            Behavior on color { ColorAnimation { duration: 120 } }
        }
        contentItem: SvgIcon { asset: "assets/icons/ic_delete.svg"; size: 18; color: AppTheme.onSurface }
        onClicked: card.deleteRequested()
    }
}
