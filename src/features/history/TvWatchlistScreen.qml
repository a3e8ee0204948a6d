import QtQuick
import QuorVanta.Core
import QuorVanta

// The marked titles in a grid; pulling past the top reads the list again.
Item {
    id: page
    objectName: "watchlistScreen"

    property string tabKey
    readonly property TvWatchlistScreenState screen: watchlist

    TvWatchlistScreenState { id: watchlist }
    Component.onCompleted: watchlist.load()
    Component.onDestruction: watchlist.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    Text {
        id: heading
        anchors.left: parent.left // the start side: mirrored to the right
        anchors.leftMargin: 28
        y: 20
        text: UiTexts.watchlistTitle
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontHeadline
        font.weight: Font.Bold
    }
    LoadingSpinner {
        anchors.centerIn: parent
        visible: !watchlist.loaded && watchlist.error.length === 0
        width: 36
        height: 36
    }
    TvErrorView {
        objectName: "watchlistError"
        anchors.fill: parent
        visible: watchlist.error.length > 0
        message: watchlist.error
        onRetry: watchlist.load()
    }
    Text {
        objectName: "watchlistEmpty"
        anchors.centerIn: parent
        visible: watchlist.loaded && watchlist.items.length === 0
        text: UiTexts.watchlistEmpty
        textFormat: Text.PlainText
        color: AppTheme.white70
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSubtitle
    }

    // Cells share the width equally; each card sits at its cell's left, so the 12 px gap of every
    // cell falls on its right and the grid reaches 12 px past the right padding (28 px each side).
    GridView {
        id: grid
        objectName: "watchlistGrid"
        visible: watchlist.items.length > 0
        anchors.fill: parent
        anchors.topMargin: heading.y + heading.height + 28
        anchors.bottomMargin: 28
        anchors.leftMargin: 28 - 12 // the start side, mirrored to the right
        anchors.rightMargin: 28
        readonly property int columns: watchlist.columnsFor(page.width)
        readonly property real cell: cellWidth - 12
        cellWidth: width / columns
        cellHeight: cell * 1.725 + 12
        clip: true
        model: watchlist.items
        onDragEnded: if (contentY < originY - 60) watchlist.load()
        delegate: Item {
            required property var modelData
            required property int index
            readonly property Item card: watchlistCard
            width: grid.cellWidth
            height: grid.cellHeight
            WatchlistCard {
                id: watchlistCard
                width: grid.cell
                height: grid.cell * 1.725
                item: modelData
                onActivated: () => watchlist.open(index)
            }
        }
    }
}
