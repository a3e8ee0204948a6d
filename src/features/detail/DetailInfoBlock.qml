import QtQuick
import QuorVanta.Core
import QuorVanta

// The wide header's information column: titles, pills, plot, people, votes and actions.
Column {
    id: info
    objectName: "detailInfo"
    property var detail
    property bool limited: false
    property bool isSeries: false
    property DesktopDetailViewState wide
    spacing: 12

    component PeopleRow: Row {
        id: people
        property string label
        property var names: []
        property string kind
        width: parent ? parent.width : 0
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: people.label
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontBody
            font.bold: true
        }
        Repeater {
            model: people.names
            DetailPill {
                required property var modelData
                objectName: "detailPersonPill"
                text: modelData
                tappable: true
                onTapped: () => info.wide.openArchive(people.kind, modelData)
            }
        }
    }

    Text {
        objectName: "detailTitle"
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: info.detail.titleLine
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontTitleName
        font.bold: true
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        visible: info.detail.titleFa.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: info.detail.titleFa
        textFormat: Text.PlainText
        color: AppTheme.detailText90
        font.pixelSize: AppTheme.fontSubtitle
        font.bold: true
    }
    Flow {
        width: parent.width
        spacing: 8
        DetailPill { visible: info.detail.imdbPill.length > 0; text: info.detail.imdbPill; active: true }
        DetailPill { visible: info.detail.duration.length > 0; text: info.detail.duration }
        DetailPill { visible: info.detail.year !== undefined; text: info.detail.year !== undefined ? String(info.detail.year) : "" }
        Repeater {
            model: info.detail.genres.slice(0, 3)
            DetailPill { required property var modelData; text: modelData }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.white12 }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: info.detail.plotShown
        textFormat: Text.PlainText
        color: AppTheme.detailText90
        font.pixelSize: AppTheme.fontBodyLarge
        lineHeight: 1.3
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.white12 }
    Text {
        objectName: "detailLimitedNote"
        visible: info.limited
        width: parent.width
        horizontalAlignment: Text.AlignLeft // the start side, mirrored to the right
        text: UiTexts.detailLimitedNote
        textFormat: Text.PlainText
        color: AppTheme.detailTextAmber74
        font.pixelSize: AppTheme.fontBody
    }
    Row {
        visible: info.detail.actors.length > 0
        width: parent.width
        spacing: 8
        Text { anchors.verticalCenter: parent.verticalCenter; text: UiTexts.detailStars; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontBody; font.bold: true }
        Repeater {
            model: info.detail.actors.slice(0, 4)
            DetailPill {
                required property int index
                required property var modelData
                objectName: "detailActorPill"
                text: modelData.name
                tappable: true
                onTapped: () => info.wide.openActor(index)
            }
        }
    }
    PeopleRow { visible: names.length > 0; label: UiTexts.metaDirector; names: info.detail.directors; kind: "director" }
    PeopleRow { visible: names.length > 0; label: UiTexts.metaWriter; names: info.detail.writers; kind: "writer" }
    PeopleRow { visible: info.detail.country.length > 0; label: UiTexts.detailCountry; names: [info.detail.country]; kind: "country" }

    Rectangle { visible: !info.limited; width: parent.width; height: 1; color: AppTheme.white12 }
    Row {
        objectName: "voteRow"
        visible: !info.limited
        width: parent.width
        spacing: 10
        DetailPill {
            objectName: "likePill"
            text: info.wide.likesText
            active: info.wide.myVote === "like"
            iconAsset: active ? "assets/tv/ic_thumb_up_filled.svg" : "assets/tv/ic_thumb_up.svg"
            tappable: true
            busy: info.wide.voting // keeps the keys, takes no press
            onTapped: info.wide.vote("like")
        }
        DetailPill {
            objectName: "dislikePill"
            text: info.wide.dislikesText
            active: info.wide.myVote === "dislike"
            iconAsset: active ? "assets/tv/ic_thumb_down_filled.svg" : "assets/tv/ic_thumb_down.svg"
            tappable: true
            busy: info.wide.voting // keeps the keys, takes no press
            onTapped: info.wide.vote("dislike")
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: text.length > 0
            text: info.wide.satisfactionText
            textFormat: Text.PlainText
            color: AppTheme.detailText83
            font.pixelSize: AppTheme.fontNote
        }
    }
    Rectangle { visible: !info.limited; width: parent.width; height: 1; color: AppTheme.white12 }
    Flow {
        objectName: "actionRow"
        visible: !info.limited
        width: parent.width
        spacing: 10
        DetailAction {
            objectName: "playAction"
            primary: true
            // The page's main button takes the keys when the page opens.
            autofocus: true
            label: info.isSeries ? UiTexts.detailPlayLatest : UiTexts.detailPlayFilm
            iconAsset: "assets/tv/ic_player_play.svg"
            onTapped: {
                if (info.isSeries)
                    info.wide.playLatestEpisode()
                else
                    info.wide.play()
            }
        }
        DetailAction {
            objectName: "downloadAction"
            accent: true
            label: UiTexts.detailDownload
            iconAsset: "assets/tv/ic_download.svg"
            onTapped: info.wide.showDownloads()
        }
        DetailAction {
            objectName: "trailerAction"
            visible: info.detail.hasTrailer
            label: UiTexts.detailPlayTrailer
            iconAsset: "assets/tv/ic_video.svg"
            onTapped: info.wide.playTrailer()
        }
        DetailAction {
            objectName: "showEpisodesAction"
            visible: info.isSeries
            label: UiTexts.detailShowEpisodes
            iconAsset: "assets/tv/ic_list.svg"
            // Takes the keys, so that they come back here when the dialog closes.
            onTapped: {
                forceActiveFocus()
                info.wide.episodesRequested()
            }
        }
    }
}
