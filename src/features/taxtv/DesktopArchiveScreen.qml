import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The archive: two rows of filter pills, the title, and the grid with its paging footer.
Item {
    id: page
    objectName: "archiveScreen"

    property string tabKey
    property var filters
    property string title
    property bool showBack: tabKey === "categories"
    readonly property DesktopArchiveScreenState screen: archive
    // Tested once, as the page is built: the first page of a stack has nothing to pop.
    readonly property bool canPop: StackView.index > 0

    DesktopArchiveScreenState {
        id: archive
        filters: page.filters
    }
    Component.onCompleted: archive.start()
    Component.onDestruction: archive.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    ArchiveAdvancedSheet { id: sheet; archive: archive }

    Menu {
        id: sortMenu
        objectName: "archiveSortMenu"
        PopupBackKeys { popup: sortMenu }
        MenuAltKeyGuard { menu: sortMenu }
        Repeater {
            model: archive.sortChoices()
            MenuItem {
                required property var modelData
                text: modelData.label
                onTriggered: archive.chooseSort(modelData.value)
            }
        }
    }
    Menu {
        id: imdbMenu
        objectName: "archiveImdbMenu"
        PopupBackKeys { popup: imdbMenu }
        MenuAltKeyGuard { menu: imdbMenu }
        Repeater {
            model: [{ value: "", label: UiTexts.archiveImdbAll }, { value: "7", label: UiTexts.archiveImdb7 },
                    { value: "8", label: UiTexts.archiveImdb8 }, { value: "9", label: UiTexts.archiveImdb9 }]
            MenuItem {
                required property var modelData
                text: modelData.label
                onTriggered: archive.chooseImdbMin(modelData.value)
            }
        }
    }

    Column {
        id: top
        width: parent.width
        Item {
            width: parent.width
            height: back.visible ? 52 : 0
            ArchivePill {
                id: back
                objectName: "archiveBack"
                visible: page.showBack && page.canPop
                anchors.right: parent.right // the left side, mirrored
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                label: "← " + UiTexts.archiveBack
                onTapped: AppNavigator.close(page)
            }
        }
        ArchiveFilterRow {
            width: parent.width
            verticalPadding: 10
            ArchivePill { objectName: "archiveTypePill"; label: UiTexts.archiveTypeCategories; onTapped: sheet.open() }
            ArchivePill {
                objectName: "archiveAll"
                label: UiTexts.archiveAll
                selected: archive.categoryLink.length === 0
                onTapped: archive.chooseCategory("", "")
            }
            Repeater {
                id: categoryPills
                model: archive.categories
                // The options arrive after the page has given a pill the keys and make the pills
                // anew: the pill in the focused one's place takes them over.
                property int focusedIndex: -1
                onItemRemoved: (index, item) => { if (item.activeFocus) focusedIndex = index }
                onItemAdded: (index, item) => {
                    if (focusedIndex >= 0 && index === Math.min(focusedIndex, count - 1)) {
                        focusedIndex = -1
                        item.forceActiveFocus(Qt.OtherFocusReason)
                    }
                }
                ArchivePill {
                    required property var modelData
                    objectName: "archiveCategory"
                    label: modelData.title
                    selected: archive.categoryLink === modelData.link
                    onTapped: archive.chooseCategory(modelData.title, modelData.link)
                }
            }
        }
        ArchiveFilterRow {
            width: parent.width
            verticalPadding: 5
            ArchivePill {
                id: sortPill
                objectName: "archiveSortPill"
                label: UiTexts.archiveSortPrefix + archive.sortLabel(archive.sort)
                tooltip: UiTexts.archiveSortTooltip
                onTapped: sortMenu.popup(sortPill, 0, sortPill.height)
            }
            ArchivePill {
                id: imdbPill
                objectName: "archiveImdbPill"
                label: { archive.imdbMin; return archive.imdbPillLabel() }
                tooltip: UiTexts.archiveImdbTooltip
                onTapped: imdbMenu.popup(imdbPill, 0, imdbPill.height)
            }
            ArchivePill { objectName: "archiveAdvanced"; accent: true; label: UiTexts.archiveAdvanced; onTapped: sheet.open() }
            ArchivePill { objectName: "archiveClear"; danger: true; label: UiTexts.archiveClearAll; onTapped: archive.clearAll() }
        }
        Text {
            visible: page.title.length > 0
            anchors.left: parent.left // the start side, mirrored to the right
            anchors.leftMargin: 16
            height: visible ? implicitHeight + 8 : 0
            text: page.title
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.Bold
        }
    }

    Item {
        id: body
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ToolButton {
            objectName: "archiveError"
            anchors.centerIn: parent
            visible: archive.error.length > 0 && archive.itemCount === 0
            contentItem: Text {
                text: archive.error + "\n" + UiTexts.retryAgain
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.accent
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBodyLarge
            }
            background: null
            onClicked: archive.load(true)
        }
        BrandedLoading {
            anchors.fill: parent
            visible: archive.loading && archive.itemCount === 0
            message: UiTexts.archiveLoading
        }
        TvPosterGrid {
            id: grid
            objectName: "archiveGrid"
            anchors.fill: parent
            anchors.bottomMargin: footer.height
            visible: archive.itemCount > 0
            desktopArchive: true
            fixedExtent: true
            items: archive.items
        }
        Connections {
            target: grid.view
            function onContentYChanged() {
                archive.scrolled(HomeMetrics.maxScrollExtent(grid.view) - HomeMetrics.scrolledFromStart(grid.view))
            }
        }
        Connections {
            target: archive
            function onFillCheckRequested() {
                page.Window.window && page.Window.window.frameSwapped.connect(page._checkFill)
            }
        }
        // Only under cards: the first page's loading, its error and an empty result have the
        // body to themselves.
        Item {
            id: footer
            objectName: "archiveFooter"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: archive.itemCount > 0
            height: visible ? 48 : 0
            Row {
                anchors.centerIn: parent
                spacing: 8
                visible: archive.loading
                LoadingSpinner { width: 22; height: 22 }
                Text {
                    text: UiTexts.archiveLoadingMore
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontNote
                }
            }
            Text {
                anchors.centerIn: parent
                visible: !archive.loading && archive.error.length === 0 && !archive.hasMore
                text: UiTexts.archiveEnd
                textFormat: Text.PlainText
                color: AppTheme.white60
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontNote
            }
            Row {
                anchors.centerIn: parent
                spacing: 10
                visible: !archive.loading && archive.error.length > 0
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: archive.error
                    textFormat: Text.PlainText
                    color: AppTheme.errorSoft
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontNote
                }
                ToolButton {
                    contentItem: Text { text: UiTexts.retryAgain; color: AppTheme.accent; font.family: AppTheme.fontFamily }
                    background: null
                    onClicked: archive.retryPage()
                }
            }
        }
    }

    function _checkFill() {
        if (page.Window.window)
            page.Window.window.frameSwapped.disconnect(page._checkFill)
        archive.frameShown(HomeMetrics.maxScrollExtent(grid.view) > 0)
    }
}
