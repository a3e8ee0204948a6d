import QtQuick
import QuorVanta.Core
import QuorVanta

// The downloads tab: film cards, then season accordions of quality accordions of episodes.
// Taps are taken by mouse areas, not tap handlers: a handler below the download method sheet
// would also see the press meant for the sheet's button and tap its own control. Every control
// takes the keys too, and scrolls into view with them.
Column {
    id: tab
    objectName: "downloadsTab"
    property DesktopDetailViewState wide
    width: parent ? parent.width : 0
    spacing: 10

    component Field: Row {
        property string label
        property string value
        property color tone
        spacing: 4
        Text { text: parent.label; textFormat: Text.PlainText; color: parent.tone; font.pixelSize: AppTheme.fontBody; font.bold: true }
        Text { text: parent.value; textFormat: Text.PlainText; color: AppTheme.detailTextBlue92; font.pixelSize: AppTheme.fontBody; font.weight: Font.DemiBold }
    }
    component Control: TvButton {
        id: control
        tappable: false
        focusRing: true
        ensureVisible: true
        // The click takes the focus too, so that it comes back here when the method sheet
        // closes, not to the element focused before (the page scrolled away to it).
        MouseArea {
            anchors.fill: parent
            onClicked: {
                control.takePointerFocus()
                control.activated()
            }
        }
    }
    component Arrow: Rectangle {
        property bool open: false
        width: 34; height: 34; radius: 17
        color: "transparent"
        border.width: 1
        border.color: AppTheme.detailBorder27
        Text { anchors.centerIn: parent; text: parent.open ? "⌃" : "⌄"; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontHeadingLarge }
    }

    EmptyTabText {
        visible: tab.wide.filmDownloads.length === 0 && tab.wide.seasonDownloads.length === 0
        text: UiTexts.downloadsEmpty
    }

    Repeater {
        model: tab.wide.filmDownloads
        Rectangle {
            id: film
            required property int index
            required property var modelData
            width: tab.width
            height: Math.max(66, fields.height + 24)
            radius: AppTheme.radiusCard
            color: AppTheme.detailFill8
            border.width: 1
            border.color: AppTheme.detailBorder19
            Control {
                id: direct
                objectName: "filmDownload" + film.index
                LayoutMirroring.enabled: false
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                height: 42
                ringRadius: AppTheme.radiusSmallWide
                onClicked: tab.wide.openFilmDownload(film.index)
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusSmallWide
                    color: film.modelData.tone
                    opacity: direct.hovered ? 0.85 : 1
                }
                Text {
                    anchors.centerIn: parent
                    text: UiTexts.downloadDirect
                    textFormat: Text.PlainText
                    color: film.modelData.lightText ? AppTheme.onSurface : AppTheme.detailText10
                    font.pixelSize: AppTheme.fontBody
                    font.bold: true
                }
            }
            Flow {
                id: fields
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 200
                spacing: 18
                Field { label: UiTexts.downloadVersion; value: film.modelData.version; tone: film.modelData.tone }
                Field { label: UiTexts.downloadQuality; value: film.modelData.quality; tone: film.modelData.tone }
                Field { visible: value.length > 0; label: UiTexts.downloadSize; value: film.modelData.size; tone: film.modelData.tone }
                Field { visible: value.length > 0; label: UiTexts.downloadEncoder; value: film.modelData.encoder; tone: film.modelData.tone }
                Field { visible: value.length > 0; label: UiTexts.downloadSubtitle; value: film.modelData.subtitle; tone: film.modelData.tone }
            }
        }
    }

    Repeater {
        model: tab.wide.seasonDownloads
        Rectangle {
            id: seasonCard
            required property int index
            required property var modelData
            readonly property bool open: tab.wide.openSeasons.indexOf(modelData.season) >= 0
            width: tab.width
            height: seasonColumn.height + 24
            radius: AppTheme.radiusCard
            color: AppTheme.detailFill8
            border.width: 1
            border.color: AppTheme.detailBorder19
            Column {
                id: seasonColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Control {
                    objectName: "downloadSeason" + seasonCard.modelData.season
                    width: parent.width
                    height: 48
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        text: UiTexts.seasonPrefix + seasonCard.modelData.season
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontSubtitleLarge
                        font.bold: true
                    }
                    Arrow { LayoutMirroring.enabled: false; x: 0; anchors.verticalCenter: parent.verticalCenter; open: seasonCard.open }
                    onClicked: tab.wide.toggleSeason(seasonCard.modelData.season)
                }
                Repeater {
                    model: seasonCard.open ? seasonCard.modelData.groups : []
                    Rectangle {
                        id: groupCard
                        required property int index
                        required property var modelData
                        readonly property bool open: tab.wide.openGroups.indexOf(modelData.key) >= 0
                        readonly property int columns: tab.wide.episodeColumns(width - 24)
                        width: seasonColumn.width
                        height: groupColumn.height + 20
                        radius: AppTheme.radiusControl
                        color: AppTheme.detailFill10
                        Column {
                            id: groupColumn
                            x: 12
                            y: 10
                            width: parent.width - 24
                            spacing: 10
                            Control {
                                objectName: "downloadGroup" + seasonCard.index + "_" + groupCard.index
                                width: parent.width
                                height: Math.max(40, groupFields.height)
                                Flow {
                                    id: groupFields
                                    anchors.left: parent.left
                                    width: parent.width - 50
                                    spacing: 20
                                    Field { label: UiTexts.downloadVersion; value: groupCard.modelData.version; tone: groupCard.modelData.tone }
                                    Field { label: UiTexts.downloadQuality; value: groupCard.modelData.quality; tone: groupCard.modelData.tone }
                                    Field { visible: value.length > 0; label: UiTexts.downloadAverageSize; value: groupCard.modelData.size; tone: groupCard.modelData.tone }
                                    Field { visible: value.length > 0; label: UiTexts.downloadEncoder; value: groupCard.modelData.encoder; tone: groupCard.modelData.tone }
                                    Field { label: UiTexts.downloadEpisodeCount; value: String(groupCard.modelData.episodeCount); tone: groupCard.modelData.tone }
                                }
                                Arrow { LayoutMirroring.enabled: false; x: 0; anchors.verticalCenter: parent.verticalCenter; open: groupCard.open }
                                onClicked: tab.wide.toggleGroup(seasonCard.modelData.season, groupCard.index)
                            }
                            Rectangle { visible: groupCard.open; width: parent.width; height: 1; color: AppTheme.detailBorder19 }
                            Grid {
                                visible: groupCard.open
                                width: parent.width
                                columns: groupCard.columns
                                spacing: 8
                                Repeater {
                                    model: groupCard.open ? groupCard.modelData.episodes : []
                                    Control {
                                        id: episodeCell
                                        required property int index
                                        required property var modelData
                                        objectName: "downloadEpisode" + seasonCard.index + "_" + groupCard.index + "_" + index
                                        width: (groupColumn.width - (groupCard.columns - 1) * 8) / groupCard.columns
                                        height: 48
                                        ringRadius: AppTheme.radiusCompact
                                        onClicked: tab.wide.openEpisodeDownload(seasonCard.index, groupCard.index, index)
                                        Rectangle { anchors.fill: parent; radius: AppTheme.radiusCompact; color: episodeCell.hovered ? AppTheme.detailFill20 : AppTheme.detailFill14 }
                                        Text { anchors.centerIn: parent; text: episodeCell.modelData; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontNote }
                                    }
                                }
                            }
                            Row { // mirrored: from the right edge
                                id: groupButtons
                                readonly property string place: seasonCard.index + "_" + groupCard.index
                                objectName: "groupButtons" + place
                                anchors.left: parent.left
                                visible: groupCard.open
                                spacing: 8
                                Control {
                                    objectName: "downloadAll" + groupButtons.place
                                    width: allText.implicitWidth + 32; height: 40; ringRadius: AppTheme.radiusCompact
                                    onClicked: tab.wide.downloadGroup(seasonCard.index, groupCard.index)
                                    Rectangle { anchors.fill: parent; radius: AppTheme.radiusCompact; color: AppTheme.accent }
                                    Text { id: allText; anchors.centerIn: parent; text: UiTexts.downloadAll; textFormat: Text.PlainText; color: AppTheme.detailText10; font.pixelSize: AppTheme.fontBody; font.bold: true }
                                }
                                Control {
                                    objectName: "copyAll" + groupButtons.place
                                    width: copyText.implicitWidth + 32; height: 40; ringRadius: AppTheme.radiusCompact
                                    onClicked: tab.wide.copyGroup(seasonCard.index, groupCard.index)
                                    Rectangle { anchors.fill: parent; radius: AppTheme.radiusCompact; color: "transparent"; border.width: 1; border.color: AppTheme.accent }
                                    Text { id: copyText; anchors.centerIn: parent; text: UiTexts.copyAll; textFormat: Text.PlainText; color: AppTheme.accent; font.pixelSize: AppTheme.fontBody; font.bold: true }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
