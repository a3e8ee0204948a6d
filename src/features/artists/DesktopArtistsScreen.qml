import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The artists tab: the search bar with the two filters, the grid of artists and its notice.
Item {
    id: page
    objectName: "artistsScreen"

    property string tabKey
    readonly property DesktopArtistsScreenState screen: artists

    DesktopArtistsScreenState { id: artists }
    Component.onCompleted: artists.start()
    Component.onDestruction: artists.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    component FilterButton: TvButton {
        id: button
        property string label
        signal tapped()
        width: 108
        height: parent.height
        focusRing: true
        onClicked: button.tapped()
        Rectangle { anchors.fill: parent; color: button.highlighted ? AppTheme.white06 : "transparent" }
        Text {
            anchors.centerIn: parent
            text: button.label + "  ▾"
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
        }
    }
    component Divider: Rectangle { width: 1; height: parent.height - 20; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.white14 }

    // Left to right: gender, career, then the field.
    Rectangle {
        id: bar
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        x: 24
        y: 18
        width: parent.width - 48
        height: 52
        radius: AppTheme.radiusCard
        color: AppTheme.surface
        border.color: AppTheme.white10
        Row {
            id: filters
            height: parent.height
            FilterButton {
                objectName: "artistsGender"
                label: artists.genderLabel
                onTapped: sheet.show(false)
            }
            Divider {}
            FilterButton {
                objectName: "artistsCareer"
                label: artists.careerLabel
                onTapped: sheet.show(true)
            }
            Divider {}
        }
        TextField {
            id: field
            objectName: "artistsSearch"
            anchors.left: filters.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: UiTexts.artistsSearchHint
            placeholderTextColor: AppTheme.white45
            horizontalAlignment: TextInput.AlignRight // typed right to left
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBodyLarge
            background: null
            text: artists.search
            onTextEdited: artists.search = text
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width

        // No artist and an error: the error in the middle, choosing it starts again.
        ArtistPagingNotice {
            objectName: "artistsError"
            anchors.centerIn: parent
            visible: artists.itemCount === 0 && artists.error.length > 0
            text: artists.error
            onTapped: artists.load(true)
        }
        ArtistPagingNotice {
            anchors.centerIn: parent
            visible: artists.itemCount === 0 && artists.error.length === 0 && artists.loading
            text: UiTexts.artistsLoading
            busy: true
        }

        GridView {
            id: grid
            objectName: "artistsGrid"
            // Filled from the left.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            readonly property real gap: 10
            // The width holds one trailing gap (the right margin is a gap short).
            readonly property int columns: Math.max(1, Math.ceil(width / (210 + gap)))
            visible: artists.itemCount > 0 || (!artists.loading && artists.error.length === 0)
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24 - gap
            cellWidth: width / columns - 0.01
            cellHeight: 218 + gap
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: artists.items
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: slot
                required property var model
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                TvFocusable {
                    id: card
                    objectName: "artistCard"
                    width: slot.width - grid.gap
                    height: 218
                    ensureVisible: true
                    alignment: 0.35
                    trackContent: true
                    onActivated: artists.openArtist(slot.index)
                    readonly property var artist: slot.model.item
                    Rectangle {
                        anchors.fill: parent
                        radius: AppTheme.radiusCard
                        color: card.highlighted ? AppTheme.artistsFill13 : AppTheme.artistsFill9
                        border.color: card.highlighted ? AppTheme.accent : AppTheme.white06
                    }
                    RoundedImage {
                        id: picture
                        x: 0
                        y: 0
                        width: parent.width
                        height: 130
                        radius: AppTheme.radiusCard
                        visible: card.artist.imageUrl.length > 0
                        source: card.artist.imageUrl
                    }
                    SvgIcon {
                        visible: !picture.visible
                        x: (parent.width - 48) / 2
                        y: 41
                        asset: "assets/tv/ic_person.svg"
                        size: 48
                        width: 48
                        height: 48
                        color: AppTheme.textSubtle
                    }
                    Column {
                        x: 10
                        y: 138
                        width: parent.width - 20
                        spacing: 3
                        LayoutMirroring.enabled: true
                        LayoutMirroring.childrenInherit: true
                        Repeater {
                            model: [{ t: card.artist.englishName, bold: true, c: AppTheme.white },
                                    { t: card.artist.persianName, bold: false, c: AppTheme.white75 },
                                    { t: card.artist.career, bold: false, c: AppTheme.textSubtle }]
                            Text {
                                required property var modelData
                                width: parent.width
                                text: modelData.t
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignHCenter
                                color: modelData.c
                                font.family: AppTheme.fontFamily
                                font.pixelSize: modelData.bold ? AppTheme.fontBody : AppTheme.fontSmall
                                font.weight: modelData.bold ? Font.Bold : Font.Normal
                            }
                        }
                    }
                }
            }
            onContentYChanged: artists.scrolled(HomeMetrics.scrolledFromStart(grid), HomeMetrics.maxScrollExtent(grid))
        }

        ArtistPagingNotice {
            objectName: "artistsNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 22
            visible: grid.visible && artists.noticeShown
            busy: artists.loading
            text: artists.loading ? UiTexts.artistsLoadingMore
                                  : (artists.error.length > 0 ? artists.error : UiTexts.artistsShowMore)
            onTapped: artists.noticeTapped()
        }
    }

    Connections {
        target: artists
        function onFillCheckRequested() {
            page.Window.window && page.Window.window.frameSwapped.connect(page._checkFill)
        }
    }
    function _checkFill() {
        if (page.Window.window)
            page.Window.window.frameSwapped.disconnect(page._checkFill)
        artists.frameShown(HomeMetrics.maxScrollExtent(grid))
    }

    // The career or gender sheet: one row per value, the current one in the accent colour.
    Popup {
        id: sheet
        objectName: "artistsSheet"
        property bool career: true
        function show(isCareer) { career = isCareer; open() }
        // The keys start on the value in force.
        onOpened: {
            for (let i = 0; i < choices.count; ++i) {
                const row = choices.itemAt(i)
                if (row && row.current) {
                    row.forceActiveFocus(Qt.PopupFocusReason)
                    return
                }
            }
        }
        parent: Overlay.overlay
        x: 0
        y: parent ? parent.height - height : 0
        width: parent ? parent.width : 0
        height: sheetColumn.height + 40
        modal: true
        focus: true
        padding: 0
        Overlay.modal: Rectangle { color: AppTheme.black54 }
        background: Rectangle {
            color: AppTheme.surface
            radius: AppTheme.radiusSheet
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
        }
        contentItem: Item {
            PopupBackKeys { popup: sheet }
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            Column {
                id: sheetColumn
                x: 24
                y: 20
                width: parent.width - 48
                spacing: 6
                Text {
                    width: parent.width
                    height: implicitHeight + 8
                    text: sheet.career ? UiTexts.artistsCareerSheet : UiTexts.artistsGenderSheet
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSubtitleLarge
                    font.weight: Font.Bold
                }
                Repeater {
                    id: choices
                    model: sheet.career ? artists.careerChoices() : artists.genderChoices()
                    TvButton {
                        id: choice
                        required property var modelData
                        readonly property bool current: modelData.value === (sheet.career ? artists.career : artists.gender)
                        objectName: "artistsChoice-" + modelData.value
                        width: sheetColumn.width
                        height: 46
                        focusRing: true
                        ringRadius: AppTheme.radiusCompact
                        onClicked: {
                            const value = modelData.value
                            const isCareer = sheet.career
                            sheet.close()
                            if (isCareer)
                                artists.chooseCareer(value)
                            else
                                artists.chooseGender(value)
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: AppTheme.radiusCompact
                            color: choice.current ? AppTheme.accent : choice.highlighted ? AppTheme.white06 : "transparent"
                        }
                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            text: choice.modelData.label
                            textFormat: Text.PlainText
                            color: choice.current ? AppTheme.black : AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBodyLarge
                        }
                    }
                }
            }
        }
    }
}
