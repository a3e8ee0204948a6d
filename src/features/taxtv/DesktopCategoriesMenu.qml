import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The header's categories menu: five tabs of filter options and the chart and FAQ footer.
// A choice closes the menu, then opens its page over the tab.
Popup {
    id: menu
    objectName: "categoriesMenu"

    parent: Overlay.overlay
    readonly property size box: menuState.dialogSize(parent ? parent.width : 1280, parent ? parent.height : 720)
    width: box.width
    height: box.height
    // 52 px from the right edge, but never closer than 24 px to the left one (a 640 px window).
    x: parent ? Math.max(24, parent.width - width - 52) : 0
    y: 110
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    Overlay.modal: Rectangle { color: AppTheme.black40 }
    background: Rectangle { radius: AppTheme.radiusMenu; color: AppTheme.surface; border.color: AppTheme.white08 }

    // The keys start on the chosen tab; the arrows go on to its tiles and the footer.
    onOpened: {
        menuState.start()
        const first = tabsRepeater.itemAt(menuState.tab)
        if (first)
            first.forceActiveFocus(Qt.PopupFocusReason)
    }
    onClosed: menuState.close()

    DesktopCategoriesMenuState { id: menuState }

    function _page(key, args) {
        // The FAQ read starts before its page is shown; the page takes the pending answer.
        const pageArgs = key === "faq" ? { entries: menuState.startFaqs() } : args
        menu.close()
        AppNavigator.openPage(key, pageArgs)
    }

    contentItem: Item {
        objectName: "categoriesMenuContent"
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        PopupBackKeys { popup: menu }

        Column {
            id: tabs
            anchors.left: parent.left // the start side: mirrored to the right
            anchors.leftMargin: 12
            y: 16
            width: 188
            spacing: 8
            Repeater {
                id: tabsRepeater
                model: [UiTexts.menuTabCategories, UiTexts.menuTabMovies, UiTexts.menuTabSeries,
                        UiTexts.menuTabCountries, UiTexts.menuTabLanguages]
                TvButton {
                    id: tabTile
                    required property string modelData
                    required property int index
                    objectName: "menuTab" + index
                    width: tabs.width
                    height: 46
                    focusRing: true
                    readonly property bool selected: menuState.tab === index
                    onClicked: menuState.tab = index
                    Rectangle {
                        anchors.fill: parent
                        radius: AppTheme.radiusControl
                        color: tabTile.selected ? AppTheme.white08 : "transparent"
                    }
                    Rectangle {
                        visible: tabTile.selected
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 3
                        height: 23
                        radius: 1.5
                        color: AppTheme.accent
                    }
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: tabTile.modelData
                        textFormat: Text.PlainText
                        color: tabTile.selected ? AppTheme.onSurface : AppTheme.white55
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBodyLarge
                        font.weight: Font.Bold
                    }
                }
            }
        }

        Item {
            id: area
            anchors.left: tabs.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            anchors.topMargin: 16
            anchors.bottom: divider.top
            anchors.bottomMargin: 8

            LoadingSpinner {
                anchors.centerIn: parent
                visible: menuState.phase === DesktopCategoriesMenuState.Loading
                width: 30
                height: 30
            }
            Text {
                anchors.centerIn: parent
                visible: menuState.phase === DesktopCategoriesMenuState.Failed || menuState.phase === DesktopCategoriesMenuState.Empty
                text: menuState.phase === DesktopCategoriesMenuState.Failed ? UiTexts.menuLoadFailed : UiTexts.menuEmpty
                textFormat: Text.PlainText
                color: AppTheme.white70
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBodyLarge
            }
            GridView {
                id: grid
                anchors.fill: parent
                visible: menuState.phase === DesktopCategoriesMenuState.Ready
                cellWidth: width / 4
                cellHeight: 47 + 11
                clip: true
                model: menuState.items
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    TvButton {
                        id: tile
                        objectName: "menuItem"
                        x: 0
                        width: parent.width - 10
                        height: 47
                        focusRing: true
                        ensureVisible: true
                        onClicked: { menu.close(); menuState.open(cell.index) }
                        Rectangle {
                            anchors.fill: parent
                            radius: AppTheme.radiusControl
                            color: tile.highlighted ? AppTheme.white10 : AppTheme.white05
                        }
                        // Centred between the start edge and the chevron: a cut title keeps
                        // clear of it in a narrow menu.
                        Text {
                            objectName: "menuItemText"
                            anchors.left: parent.left
                            anchors.leftMargin: 18
                            anchors.right: chevron.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: cell.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBodyLarge
                            font.weight: Font.Bold
                        }
                        SvgIcon {
                            id: chevron
                            objectName: "menuItemChevron"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            asset: "assets/icons/chevron_right.svg"
                            size: 14
                            color: AppTheme.white50
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }

        Rectangle {
            id: divider
            anchors.left: tabs.right
            anchors.right: parent.right
            anchors.bottom: footer.top
            height: 1
            color: AppTheme.white08
        }
        Flickable {
            id: footer
            anchors.left: tabs.right
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 62
            contentWidth: footerRow.width + 32
            clip: true
            // Too narrow: it opens at its right end, where the row starts.
            function _toStart() { contentX = Math.max(0, contentWidth - width) }
            onContentWidthChanged: _toStart()
            onWidthChanged: _toStart()
            Row {
                id: footerRow
                // Packed against the right end; scrolls sideways when the dialog is too narrow.
                x: Math.max(16, footer.width - width - 16)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: [{ label: UiTexts.menuBoxOffice, key: "topChart", args: { chartType: "boxoffice" } },
                            { label: UiTexts.menuTopMovies, key: "topChart", args: { chartType: "movies" } },
                            { label: UiTexts.menuTopSeries, key: "topChart", args: { chartType: "series" } },
                            { label: UiTexts.menuFaq, key: "faq", args: {} }]
                    TvButton {
                        id: footerButton
                        required property var modelData
                        objectName: "menuFooter-" + modelData.key + (modelData.args.chartType || "")
                        width: label.implicitWidth + 28
                        height: 36
                        focusRing: true
                        ringRadius: AppTheme.radiusLargeWide
                        ensureVisible: true // the row scrolls sideways in a narrow menu
                        onClicked: menu._page(modelData.key, modelData.args)
                        Rectangle {
                            anchors.fill: parent
                            radius: AppTheme.radiusLargeWide
                            color: "transparent"
                            border.color: footerButton.highlighted ? AppTheme.white55 : AppTheme.white25
                        }
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: footerButton.modelData.label
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontSmall
                        }
                    }
                }
            }
        }
    }
}
