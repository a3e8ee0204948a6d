import QtQuick
import QuorVanta.Core
import QuorVanta

// A row of the narrow history list: picture, title, episode line and progress; choosing it
// resumes playback.
TvFocusable {
    id: card
    objectName: "historyCard"

    property var entry

    height: 132
    ensureVisible: true
    alignment: 0.35
    trackContent: true

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: card.highlighted ? AppTheme.accent08 : AppTheme.cardFill
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? AppTheme.accent : AppTheme.white10
    }
    Row {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 16
        RoundedImage {
            width: 230
            height: 130
            radius: AppTheme.radiusControlWide
            background: AppTheme.historyFill13
            source: card.entry ? card.entry.posterUrl : ""
        }
        Column {
            id: texts
            width: parent.width - 230 - playIcon.width - 48
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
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
                font.pixelSize: AppTheme.fontSubtitleLarge
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: card.entry ? card.entry.episodeLabel : ""
                textFormat: Text.PlainText
                color: AppTheme.white70
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
            }
            Rectangle {
                anchors.left: parent.left // the start side: mirrored to the right
                width: parent.width * 0.6
                height: 4
                radius: AppTheme.radiusTrack
                color: AppTheme.white15
                Rectangle {
                    objectName: "historyProgressFill"
                    anchors.left: parent.left // grows from the start edge: mirrored, the right
                    width: parent.width * (card.entry ? card.entry.progress : 0)
                    height: parent.height
                    radius: AppTheme.radiusTrack
                    color: AppTheme.accent
                }
            }
        }
        SvgIcon {
            id: playIcon
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/icons/ic_play.svg"
            size: 44
            color: card.highlighted ? AppTheme.accent : AppTheme.white45
        }
    }
}
