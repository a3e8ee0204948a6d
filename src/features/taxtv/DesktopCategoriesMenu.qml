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

    onOpened: menuState.start()
    onClosed: menuState.close()

    DesktopCategoriesMenuState { id: menuState }

    function _page(key, args) {
        // The FAQ read starts before its page is shown; the page takes the pending answer.
        const pageArgs = key === "faq" ? { entries: menuState.startFaqs() } : args
        menu.close()
        AppNavigator.openPage(key, pageArgs)
    }

    // Every tap handler here takes its press (WithinBounds): a handler that only watches it lets
    // the page under the menu tap its own element as well, a title opening over the chosen page.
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
                model: [UiTexts.menuTabCategories, UiTexts.menuTabMovies, UiTexts.menuTabSeries,
                        UiTexts.menuTabCountries, UiTexts.menuTabLanguages]
                Rectangle {
                    required property string modelData
                    required property int index
                    objectName: "menuTab" + index
                    width: tabs.width
                    height: 46
                    radius: AppTheme.radiusControl
                    readonly property bool selected: menuState.tab === index
                    color: selected ? AppTheme.white08 : "transparent"
                    Rectangle {
                        visible: parent.selected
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
                        text: parent.modelData
                        textFormat: Text.PlainText
                        color: parent.selected ? AppTheme.onSurface : AppTheme.white55
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBodyLarge
                        font.weight: Font.Bold
                    }
                    TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: menuState.tab = index }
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
                    required property var modelData
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        objectName: "menuItem"
                        x: 0
                        width: parent.width - 10
                        height: 47
                        radius: AppTheme.radiusControl
                        color: hover.hovered ? AppTheme.white10 : AppTheme.white05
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
                            text: modelData.title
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
                        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                        TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: { menu.close(); menuState.open(index) } }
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
                    Rectangle {
                        required property var modelData
                        objectName: "menuFooter-" + modelData.key + (modelData.args.chartType || "")
                        width: label.implicitWidth + 28
                        height: 36
                        radius: AppTheme.radiusLargeWide
                        color: "transparent"
                        border.color: AppTheme.white25
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: parent.modelData.label
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontSmall
                        }
                        TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: menu._page(parent.modelData.key, parent.modelData.args) }
                    }
                }
            }
        }
    }
}
