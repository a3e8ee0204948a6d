import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The wide title page: a header with the backdrop, the information block and the poster, then
// (unless the page was built from the card alone) the tab bar and the selected tab's body.
Flickable {
    id: view
    objectName: "wideDetail"
    required property TvDetailScreenState screen
    readonly property var d: screen.detail
    readonly property bool limited: screen.limited
    readonly property bool isSeries: screen.seasons.length > 0
    readonly property size posterSize: wideState.posterSize(width)
    property alias viewState: wideState

    contentWidth: width
    contentHeight: page.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    DesktopDetailViewState {
        id: wideState
        screen: view.screen
        sheetView: view
        onEpisodesRequested: episodesDialog.openFrom(view.Window.activeFocusItem)
        onDownloadsShown: Qt.callLater(view._scrollToTabs)
    }

    NumberAnimation {
        id: scroll
        target: view
        property: "contentY"
        duration: 350
        easing.type: Easing.OutCubic
    }
    function _scrollToTabs() {
        scroll.to = Math.max(0, Math.min(view.contentHeight - view.height, 520))
        scroll.restart()
    }

    Popup {
        id: episodesDialog
        objectName: "episodesDialog"
        parent: Overlay.overlay
        x: 24
        y: (parent.height - height) / 2
        width: parent.width - 48
        height: parent.height * 0.86
        modal: true
        dim: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The item that had the keys before: they go back to it on close, else the next Escape
        // finds no page to step back from.
        property Item opener: null
        function openFrom(item) {
            opener = item
            open()
        }
        onClosed: {
            if (opener)
                opener.forceActiveFocus()
            opener = null
        }
        background: Rectangle { radius: AppTheme.radiusFrame; color: AppTheme.detailFill6; border.width: 1; border.color: AppTheme.detailFill20Alt }
        contentItem: TvEpisodesScreen {
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            seasons: view.screen.seasons
            title: view.d.title
            inDialog: true
            PopupBackKeys { popup: episodesDialog }
            onCloseRequested: episodesDialog.close()
            onPlay: (season, episode) => { episodesDialog.close(); wideState.playEpisode(season, episode) }
        }
    }

    Column {
        id: page
        width: view.width

        Item {
            id: header
            objectName: "detailHeader"
            width: parent.width
            height: wideState.headerHeight(view.width)
            clip: true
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
                    GradientStop { position: 0; color: AppTheme.background55 }
                    GradientStop { position: 0.6; color: AppTheme.background85 }
                    GradientStop { position: 1; color: AppTheme.black }
                }
            }
            TvButton {
                id: bookmark
                objectName: "bookmarkButton"
                visible: !view.limited
                LayoutMirroring.enabled: false
                x: 24
                y: 58
                z: 2
                width: 42
                height: 42
                ensureVisible: true
                alignment: 1
                focusRing: true
                ringRadius: AppTheme.radiusCard
                onClicked: wideState.toggleBookmark()
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusCard
                    color: bookmark.hovered ? AppTheme.detailFill20 : AppTheme.detailFill7A72
                }
                SvgIcon {
                    anchors.centerIn: parent
                    asset: wideState.bookmarked ? "assets/tv/ic_watchlist_on.svg" : "assets/tv/ic_watchlist_off.svg"
                    size: 20; width: 20; height: 20
                    color: AppTheme.onSurface
                }
            }
            Row {
                id: headerRow
                LayoutMirroring.enabled: false
                x: 24
                y: 60
                width: parent.width - 48
                height: parent.height - 88
                spacing: 26
                Item {
                    width: headerRow.width - view.posterSize.width - 26
                    height: parent.height
                    DetailInfoBlock {
                        width: parent.width
                        detail: view.d
                        limited: view.limited
                        isSeries: view.isSeries
                        wide: wideState
                    }
                }
                RoundedImage {
                    objectName: "detailPoster"
                    width: view.posterSize.width
                    height: view.posterSize.height
                    radius: AppTheme.radiusSheet
                    source: view.d.posterUrl
                }
            }
        }

        // Tabs
        Column {
            visible: !view.limited
            width: parent.width
            Item {
                width: parent.width
                height: tabRow.height
                Row {
                    id: tabRow
                    x: 24
                    width: parent.width - 48
                    Repeater {
                        model: [UiTexts.tabDownloads, UiTexts.tabRelated, UiTexts.tabMoreInfo,
                                UiTexts.tabUserLists, UiTexts.tabComments]
                        TvButton {
                            id: tab
                            required property int index
                            required property var modelData
                            objectName: "tab" + index
                            readonly property bool selected: wideState.selectedTab === index
                            width: tabLabel.implicitWidth + 32
                            height: tabLabel.implicitHeight + 32
                            ensureVisible: true
                            focusRing: true
                            onClicked: wideState.selectTab(tab.index)
                            Text {
                                id: tabLabel
                                anchors.centerIn: parent
                                text: tab.modelData
                                textFormat: Text.PlainText
                                color: tab.selected || tab.highlighted ? AppTheme.onSurface : AppTheme.detailText73
                                font.pixelSize: AppTheme.fontBodyLarge
                                font.bold: true
                            }
                            Rectangle {
                                visible: tab.selected
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: tabLabel.implicitWidth
                                height: 3
                                color: AppTheme.accent
                            }
                        }
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; x: 24; width: parent.width - 48; height: 1; color: AppTheme.detailFill19 }
            }
            // A Column places its children itself: the 16 px above the body is an item of its own.
            Item { width: 1; height: 16 }
            Loader {
                id: body
                objectName: "tabBody"
                x: 24
                width: parent.width - 48
                active: !view.limited
                sourceComponent: [downloadsTab, relatedTab, moreInfoTab, listsTab, commentsTab][wideState.selectedTab]
            }
            Item { width: 1; height: 50 }
        }
    }

    Component { id: downloadsTab; DetailDownloadsTab { wide: wideState } }
    Component { id: moreInfoTab; DetailMoreInfoTab { wide: wideState; detail: view.d } }
    Component { id: commentsTab; DetailCommentsTab { wide: wideState; flickable: view } }
    Component {
        id: relatedTab
        Item {
            width: body.width
            height: view.d.related.length === 0 ? emptyRelated.implicitHeight : 334
            EmptyTabText { id: emptyRelated; visible: view.d.related.length === 0; text: UiTexts.relatedEmpty }
            ListView {
                anchors.fill: parent
                visible: view.d.related.length > 0
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                model: view.d.related
                delegate: TvFocusable {
                    id: related
                    required property int index
                    required property var modelData
                    objectName: "relatedCard" + index
                    width: 162
                    height: 334
                    ensureVisible: true
                    trackContent: true
                    onActivated: wideState.openRelated(related.index)
                    RoundedImage {
                        id: relatedPoster
                        width: 162
                        height: 300
                        radius: AppTheme.radiusCompact
                        source: related.modelData.posterUrl
                        zoom: related.highlighted ? 1.06 : 1
                        Text {
                            visible: related.modelData.ratingText.length > 0
                            LayoutMirroring.enabled: false
                            x: 8
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 7
                            text: related.modelData.ratingText
                            color: AppTheme.onSurface
                            font.pixelSize: AppTheme.fontBodyLarge
                            font.bold: true
                            style: Text.Raised
                            styleColor: AppTheme.black67
                        }
                    }
                    Text {
                        objectName: "relatedCaption"
                        anchors.top: relatedPoster.bottom
                        anchors.topMargin: 8
                        width: parent.width
                        // Right-aligned whatever the script (an explicit alignment follows the mirror).
                        horizontalAlignment: LayoutMirroring.enabled ? Text.AlignLeft : Text.AlignRight
                        text: related.modelData.title
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontNote
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Rectangle {
                        anchors.fill: relatedPoster
                        radius: AppTheme.radiusCompact
                        color: "transparent"
                        visible: related.highlighted
                        border.width: 3
                        border.color: AppTheme.accent
                    }
                }
            }
        }
    }
    Component {
        id: listsTab
        Item {
            width: body.width
            height: view.d.relatedLists.length === 0 ? emptyLists.implicitHeight : 268
            EmptyTabText { id: emptyLists; visible: view.d.relatedLists.length === 0; text: UiTexts.userListsEmpty }
            ListView {
                anchors.fill: parent
                visible: view.d.relatedLists.length > 0
                orientation: ListView.Horizontal
                spacing: 14
                clip: true
                model: view.d.relatedLists
                delegate: UserListCard {
                    required property int index
                    required property var modelData
                    list: modelData
                    posters: { wideState.previewRevision; return wideState.previewPosters(index) }
                    onOpen: wideState.openRelatedList(index)
                }
            }
        }
    }
}
