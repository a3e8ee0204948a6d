import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The compact title page: hero block, meta rows, plot, cast, users' lists and related titles
// in one scrolling column.
Flickable {
    id: view
    objectName: "compactDetail"
    required property TvDetailScreenState screen
    readonly property var d: screen.detail
    readonly property var dims: screen.dims

    contentWidth: width
    contentHeight: column.height + 120
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    TopBlockState {
        id: block
        screen: view.screen
    }

    // The episodes page over the window; the episode chosen there plays over it.
    function _openEpisodes() {
        const request = AppNavigator.push("episodes", { seasons: view.screen.seasons, title: view.d.title,
                                                        inDialog: false }, true)
        if (request)
            request.reported.connect(view, (choice) => block.playEpisode(choice.season, choice.episode))
    }

    Column {
        id: column
        width: view.width

        // Hero block
        Item {
            id: hero
            width: parent.width
            height: 340
            RoundedImage {
                anchors.fill: parent
                radius: 0
                source: view.d.backdropUrl
                alignment: Qt.AlignTop | Qt.AlignHCenter
                background: AppTheme.black
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.background67 }
                    GradientStop { position: 0.55; color: AppTheme.background87 }
                    GradientStop { position: 1; color: AppTheme.black }
                }
            }
            TvFocusable {
                id: poster
                objectName: "compactPoster"
                activatable: false
                // Reached by the arrows from the rows below, it comes back into sight.
                ensureVisible: true
                LayoutMirroring.enabled: false
                anchors.right: parent.right
                anchors.rightMargin: 18
                y: 24
                width: view.dims.posterWidth
                height: Math.min(view.dims.posterHeight, hero.height - 36)
                RoundedImage { anchors.fill: parent; radius: AppTheme.radiusControl; source: view.d.posterUrl }
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusControl
                    color: "transparent"
                    border.width: 3
                    border.color: AppTheme.accent
                    visible: poster.highlighted
                }
            }
            // Beside the poster: every line starts at the column's right edge (the start side
            // under the window's mirroring, so anchors and alignments are written as left).
            Column {
                objectName: "compactInfo"
                anchors.left: parent.left
                anchors.leftMargin: 36 + view.dims.posterWidth
                anchors.right: parent.right
                anchors.rightMargin: 18
                y: 40
                height: hero.height - 52
                spacing: 10
                Text {
                    objectName: "compactTitle"
                    width: parent.width
                    text: view.d.title
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontTitleNameLarge
                    font.bold: true
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Row {
                    objectName: "compactRating"
                    anchors.left: parent.left
                    spacing: 8
                    SvgIcon { asset: "assets/tv/ic_imdb_logo.svg"; size: 18; width: 36; height: 18; color: AppTheme.onSurface }
                    Text { text: view.d.ratingText; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontBody }
                    Text { text: UiTexts.ratingOutOfTen; color: AppTheme.white50; font.pixelSize: AppTheme.fontTiny; anchors.bottom: parent.bottom }
                    Text {
                        text: view.d.year !== undefined ? String(view.d.year) : ""
                        textFormat: Text.PlainText; color: AppTheme.detailText83; font.pixelSize: AppTheme.fontBody
                    }
                    Text { text: view.d.duration; textFormat: Text.PlainText; color: AppTheme.detailText83; font.pixelSize: AppTheme.fontBody }
                }
                Row {
                    objectName: "compactGenres"
                    anchors.left: parent.left
                    spacing: 6
                    Repeater {
                        model: view.d.genres.slice(0, 5)
                        Rectangle {
                            required property var modelData
                            width: chip.implicitWidth + 16
                            height: 24
                            radius: AppTheme.radiusControl
                            color: AppTheme.white08
                            Text {
                                id: chip
                                anchors.centerIn: parent
                                text: parent.modelData
                                textFormat: Text.PlainText
                                color: AppTheme.onSurface
                                font.pixelSize: AppTheme.fontSmall
                            }
                        }
                    }
                }
            }
            Flow {
                id: buttons
                LayoutMirroring.enabled: false
                layoutDirection: Qt.RightToLeft
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.right: parent.right
                anchors.rightMargin: 36 + view.dims.posterWidth
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 10
                TvDetailButton {
                    objectName: "compactPlay"
                    label: UiTexts.detailPlay
                    iconAsset: "assets/tv/ic_player_play.svg"
                    primary: true
                    autofocus: true
                    onClicked: block.play()
                }
                TvDetailButton {
                    objectName: "compactTrailer"
                    visible: view.d.hasTrailer
                    label: UiTexts.detailTrailer
                    iconAsset: "assets/tv/ic_player_play.svg"
                    onClicked: block.playTrailer()
                }
                TvDetailButton {
                    objectName: "compactEpisodes"
                    visible: view.screen.seasons.length > 0
                    label: UiTexts.detailEpisodes
                    iconAsset: "assets/tv/ic_categories.svg"
                    onClicked: view._openEpisodes()
                }
                TvDetailButton {
                    objectName: "compactWatchlist"
                    label: block.inWatchlist ? UiTexts.detailBookmarked : UiTexts.detailBookmark
                    iconAsset: block.inWatchlist ? "assets/tv/ic_watchlist_on.svg" : "assets/tv/ic_watchlist_off.svg"
                    onClicked: block.toggleWatchlist()
                }
            }
        }

        // Meta rows
        Column {
            visible: view.d.metaRows.length > 0
            x: 18
            width: parent.width - 36
            topPadding: 12
            Repeater {
                model: view.d.metaRows
                Row {
                    required property var modelData
                    width: parent.width
                    bottomPadding: 8
                    spacing: 6
                    Text {
                        id: metaLabel
                        text: parent.modelData.label
                        textFormat: Text.PlainText
                        color: AppTheme.detailText82
                        font.pixelSize: AppTheme.fontSmall
                    }
                    Text {
                        width: parent.width - metaLabel.width - 6
                        text: parent.modelData.value
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontSmall
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Text {
            visible: view.d.plot.length > 0
            x: 18
            width: parent.width - 36
            topPadding: 10
            text: view.d.plot
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            color: AppTheme.detailText90
            font.pixelSize: AppTheme.fontBodyLarge
            lineHeight: 1.35
            wrapMode: Text.Wrap
        }

        // Cast
        SectionDivider { visible: view.d.actors.length > 0; title: UiTexts.detailCast }
        ListView {
            visible: view.d.actors.length > 0
            width: parent.width
            height: visible ? 140 : 0
            orientation: ListView.Horizontal
            leftMargin: 18
            rightMargin: 18
            spacing: 12
            clip: true
            model: view.d.actors
            delegate: Item {
                id: actor
                objectName: "castRowItem"
                required property int index
                required property var modelData
                width: 92
                height: 140
                TapHandler { onTapped: block.openActorGrid(actor.index) }
                Rectangle {
                    id: circle
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 76
                    height: 76
                    radius: 38
                    color: AppTheme.detailFill10
                    border.width: 1
                    border.color: AppTheme.white20
                    RoundedImage {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 38
                        visible: actor.modelData.imageUrl.length > 0
                        source: actor.modelData.imageUrl
                    }
                    SvgIcon {
                        anchors.centerIn: parent
                        visible: actor.modelData.imageUrl.length === 0
                        asset: "assets/tv/ic_person.svg"
                        size: 32; width: 32; height: 32
                        color: AppTheme.onSurface
                    }
                }
                Text {
                    anchors.top: circle.bottom
                    anchors.topMargin: 8
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: actor.modelData.name
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        // Users' lists
        Repeater {
            model: view.d.relatedLists
            Column {
                id: listRow
                required property int index
                required property var modelData
                width: column.width
                visible: modelData.posters.length > 0
                SectionDivider { title: listRow.modelData.title }
                PosterStrip {
                    width: parent.width
                    height: view.dims.posterHeight + 6
                    posterWidth: view.dims.posterWidth
                    posterHeight: view.dims.posterHeight
                    posters: listRow.modelData.posters
                    onSelect: block.openUserList(listRow.index)
                }
            }
        }

        // Related titles
        Column {
            width: parent.width
            visible: view.d.related.length > 0
            SectionDivider { title: UiTexts.detailRelated }
            PosterStrip {
                objectName: "relatedStrip"
                width: parent.width
                height: view.dims.posterHeight + 42
                posterWidth: view.dims.posterWidth
                posterHeight: view.dims.posterHeight
                posters: view.d.related.map(r => r.posterUrl)
                onSelect: (index) => block.openRelated(index)
            }
        }
    }
}
