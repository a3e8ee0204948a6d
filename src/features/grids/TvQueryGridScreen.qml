import QtQuick
import QuorVanta.Core
import QuorVanta

// A title list loaded page by page while the user scrolls near its end: the catalogue under
// `filters` (a filter set), headed by `title`. Opened by the page key "queryGrid".
Item {
    id: screen
    objectName: "queryGridScreen"
    property string title
    property var filters
    // The page's own state; a test hands in one with its own pages.
    property TvQueryGridScreenState gridState: TvQueryGridScreenState {
        title: screen.title
        filters: screen.filters
    }

    Rectangle { anchors.fill: parent; color: AppTheme.black }
    GridHeader { id: header; title: screen.gridState.title }

    Text {
        objectName: "gridError"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.gridState.showError
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: screen.gridState.error
        textFormat: Text.PlainText
        color: AppTheme.error
        font.pixelSize: AppTheme.fontSubtitle
    }
    TvPosterGrid {
        id: grid
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !screen.gridState.showError
        items: screen.gridState.model
    }
    Connections {
        target: grid.view
        function onContentYChanged() {
            screen.gridState.scrolled(HomeMetrics.scrolledFromStart(grid.view), HomeMetrics.maxScrollExtent(grid.view))
        }
    }
    Component.onCompleted: screen.gridState.loadMore()
}
