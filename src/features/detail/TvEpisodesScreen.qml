import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QuorVanta.Core
import QuorVanta

// The episode chooser: season chips over an episode list below 900 px, else (and always in
// the dialog) an episode grid beside a seasons panel. It reports the choice and does nothing else.
Item {
    id: screen
    objectName: "episodesScreen"
    property var seasons: []
    property string title
    property bool inDialog: false
    // The chosen numbers; the page itself never plays or closes. Pushed through the navigator, it
    // reports them to its opener as { season, episode }.
    signal play(int season, int episode)
    signal closeRequested()
    onPlay: (season, episode) => AppNavigator.report(screen, { season: season, episode: episode })

    // The window's width picks the layout, as on the title page.
    readonly property bool twoPane: inDialog || (Window.window ? Window.window.width : width) >= 900
    readonly property var current: chooser.current

    TvEpisodesScreenState {
        id: chooser
        seasons: screen.seasons
    }

    Rectangle { anchors.fill: parent; color: screen.inDialog ? "transparent" : AppTheme.black }

    // Narrow layout
    Item {
        visible: !screen.twoPane
        anchors.fill: parent
        anchors.margins: 18
        Flow {
            id: chips
            width: parent.width
            spacing: 8
            Repeater {
                model: chooser.seasons
                TvFocusable {
                    id: chip
                    required property var modelData
                    readonly property bool selected: modelData.season === chooser.selectedSeason
                    width: chipText.implicitWidth + 28
                    height: 40
                    autofocus: selected && !screen.twoPane
                    onActivated: () => chooser.selectSeason(chip.modelData.season)
                    Rectangle {
                        anchors.fill: parent
                        radius: AppTheme.radiusControl
                        color: chip.selected ? AppTheme.accent : (chip.highlighted ? AppTheme.accent10 : AppTheme.detailFill10)
                        border.width: chip.highlighted ? 2 : 1
                        border.color: chip.highlighted ? AppTheme.accent : AppTheme.white12
                    }
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: UiTexts.seasonPrefix + chip.modelData.season
                        textFormat: Text.PlainText
                        color: chip.selected ? AppTheme.detailOnAccent : AppTheme.onSurface
                        font.pixelSize: AppTheme.fontNote
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        ListView {
            anchors.top: chips.bottom
            anchors.topMargin: 14
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8
            clip: true
            model: screen.current.episodes
            delegate: TvFocusable {
                id: row
                required property var modelData
                width: ListView.view.width
                height: 74
                ensureVisible: true
                alignment: 0.4
                trackContent: true
                onActivated: () => screen.play(screen.current.season, row.modelData.number)
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusControl
                    color: row.highlighted ? AppTheme.accent10 : AppTheme.detailFill8Alt
                    border.width: row.highlighted ? 2 : 0
                    border.color: AppTheme.accent
                }
                // Icon and texts from the start (right) edge; a Latin title keeps to it too.
                Item {
                    id: rowIcon
                    objectName: "episodeRowIcon"
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34; height: 34
                    SvgIcon { anchors.centerIn: parent; asset: "assets/tv/ic_episode_unseen.svg"; size: 22; width: 22; height: 22; color: AppTheme.onSurface }
                }
                Column {
                    anchors.left: rowIcon.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "episodeRowLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: UiTexts.episodeTitlePrefix + row.modelData.number
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "episodeRowTitle"
                        visible: row.modelData.title.length > 0
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft
                        text: row.modelData.title
                        textFormat: Text.PlainText
                        color: AppTheme.detailText77
                        font.pixelSize: AppTheme.fontSmall
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    // Two-pane layout
    Rectangle {
        visible: screen.twoPane
        anchors.fill: parent
        radius: AppTheme.radiusPane
        color: AppTheme.detailFill6
        Item {
            anchors.fill: parent
            anchors.margins: 24
            Item {
                id: head
                width: parent.width
                height: 40
                // The title keeps clear of the close button at the other end.
                Text {
                    objectName: "episodesTitle"
                    anchors.left: parent.left // the start side, mirrored to the right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 56)
                    horizontalAlignment: Text.AlignLeft
                    text: screen.title
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontDisplayLarge
                    font.bold: true
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Item {
                    objectName: "episodesClose"
                    anchors.left: parent.left
                    width: 40; height: 40
                    LayoutMirroring.enabled: false
                    SvgIcon { anchors.centerIn: parent; asset: "assets/tv/ic_close.svg"; size: 28; width: 28; height: 28; color: AppTheme.onSurface }
                    TapHandler { onTapped: if (!AppNavigator.finish(screen)) screen.closeRequested() }
                }
            }
            Text {
                id: summary
                anchors.top: head.bottom
                anchors.topMargin: 6
                width: parent.width
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false
                text: chooser.summary
                textFormat: Text.PlainText
                color: AppTheme.detailText77
                font.pixelSize: AppTheme.fontBody
            }
            Row {
                anchors.top: summary.bottom
                anchors.topMargin: 22
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 18
                // Seasons panel (first in reading order: on the right)
                Rectangle {
                    width: 220
                    height: parent.height
                    radius: AppTheme.radiusSheet
                    color: AppTheme.detailFill9
                    Column {
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 8
                        Text { objectName: "seasonsHeading"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: UiTexts.episodesSeasons; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontHeadingLarge; font.bold: true }
                        Repeater {
                            model: chooser.seasons
                            Rectangle {
                                id: seasonBox
                                required property var modelData
                                readonly property bool selected: modelData.season === chooser.selectedSeason
                                width: parent.width
                                height: 62
                                radius: AppTheme.radiusCard
                                color: selected ? AppTheme.detailFillAmber10 : AppTheme.detailFill11
                                border.width: 1
                                border.color: selected ? AppTheme.accent : AppTheme.detailBorder21
                                TapHandler { onTapped: chooser.selectSeason(seasonBox.modelData.season) }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left // the start side, mirrored to the right
                                    anchors.right: parent.right
                                    anchors.margins: 12
                                    Text { objectName: "seasonBoxLabel"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: UiTexts.seasonPrefix + seasonBox.modelData.season; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontSubtitleLarge; font.bold: true }
                                    Text { width: parent.width; horizontalAlignment: Text.AlignLeft; text: seasonBox.modelData.episodes.length + UiTexts.episodesCountSuffix; textFormat: Text.PlainText; color: AppTheme.detailText77; font.pixelSize: AppTheme.fontNote }
                                }
                            }
                        }
                    }
                }
                // Episodes panel
                Rectangle {
                    width: parent.width - 220 - 18
                    height: parent.height
                    radius: AppTheme.radiusSheet
                    color: AppTheme.detailFill9
                    Item {
                        anchors.fill: parent
                        anchors.margins: 18
                        Column {
                            id: episodesHead
                            width: parent.width
                            Text { objectName: "episodesSeasonHeading"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: UiTexts.seasonPrefix + screen.current.season; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontHeadlineLarge; font.bold: true }
                            Text { objectName: "episodesCountLine"; width: parent.width; horizontalAlignment: Text.AlignLeft; text: screen.current.episodes.length + UiTexts.episodesReadySuffix; textFormat: Text.PlainText; color: AppTheme.detailText77; font.pixelSize: AppTheme.fontBody }
                        }
                        GridView {
                            id: grid
                            anchors.top: episodesHead.bottom
                            anchors.topMargin: 20
                            anchors.bottom: parent.bottom
                            width: parent.width
                            clip: true
                            cellWidth: width / 3
                            cellHeight: (cellWidth - 16) / 1.82 + 16
                            model: screen.current.episodes
                            delegate: Item {
                                id: cardCell
                                required property var modelData
                                width: grid.cellWidth
                                height: grid.cellHeight
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.rightMargin: 16
                                    anchors.bottomMargin: 16
                                    radius: AppTheme.radiusLargeWide
                                    color: hover.hovered ? AppTheme.detailFill15 : AppTheme.detailFill12
                                    border.width: 1
                                    border.color: hover.hovered ? AppTheme.accent : AppTheme.detailBorder18
                                    HoverHandler { id: hover }
                                    TapHandler { onTapped: screen.play(screen.current.season, cardCell.modelData.number) }
                                    Item {
                                        anchors.fill: parent
                                        anchors.margins: 16
                                        // Number box and badge at the left, headings at the right.
                                        Rectangle {
                                            id: numberBox
                                            objectName: "episodeNumberBox"
                                            anchors.right: parent.right // mirrored: the left
                                            width: 44; height: 44; radius: AppTheme.radiusControl
                                            color: AppTheme.detailFill8
                                            Text { anchors.centerIn: parent; text: cardCell.modelData.number; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontHeading; font.bold: true }
                                        }
                                        Column {
                                            objectName: "episodeCardHeadings"
                                            anchors.left: parent.left // mirrored: the right
                                            Text { anchors.left: parent.left; text: UiTexts.episodeTitlePrefix + cardCell.modelData.number; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontSubtitleLarge; font.bold: true }
                                            Text {
                                                anchors.left: parent.left
                                                text: UiTexts.seasonPrefix + screen.current.season + UiTexts.episodeCardMiddle + cardCell.modelData.number
                                                textFormat: Text.PlainText; color: AppTheme.textSubtle; font.pixelSize: AppTheme.fontSmall
                                            }
                                        }
                                        Column {
                                            anchors.bottom: parent.bottom
                                            width: parent.width
                                            spacing: 8
                                            Text { objectName: "episodeReadyBadge"; anchors.right: parent.right; text: UiTexts.episodeReadyBadge; textFormat: Text.PlainText; color: AppTheme.accent; font.pixelSize: AppTheme.fontSmall }
                                            Text { anchors.left: parent.left; text: UiTexts.episodeNotPlayed; textFormat: Text.PlainText; color: AppTheme.textSubtle; font.pixelSize: AppTheme.fontSmall }
                                            Rectangle { width: parent.width; height: 5; radius: 2.5; color: AppTheme.detailBorder18 }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
