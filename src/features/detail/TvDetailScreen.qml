import QtQuick
import QtQuick.Window
import QuorVanta.Core
import QuorVanta

// The page of one title. Wide windows get DesktopDetailView, narrow ones the compact column;
// crossing 900 px swaps the layout (each starts with fresh view state) without a new request.
Item {
    id: page
    objectName: "tvDetailScreen"
    property string postId
    property var item: undefined
    readonly property alias screenState: detailState
    // The window, not the page beside the rail, decides: 899 px compact, 900 px wide.
    readonly property bool wide: (Window.window ? Window.window.width : width) >= 900

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    TvDetailScreenState {
        id: detailState
        postId: page.postId
        item: page.item
        page: page
    }

    // The attached Screen, not the window's screen property: each read of that one makes a new
    // object that lives as long as the window.
    function _metrics() {
        const w = page.Window.window
        if (w)
            detailState.setWindowMetrics(Qt.size(w.width, w.height), page.Screen.devicePixelRatio || 1)
    }
    Connections {
        target: page.Window.window
        function onWidthChanged() { page._metrics() }
        function onHeightChanged() { page._metrics() }
    }
    Component.onCompleted: _metrics()

    BrandedLoading {
        anchors.fill: parent
        visible: detailState.loading
        message: UiTexts.detailLoading
    }
    TvErrorView {
        objectName: "detailError"
        anchors.fill: parent
        visible: !detailState.loading && detailState.error.length > 0
        message: detailState.error
        onRetry: detailState.load()
    }
    Loader {
        id: content
        objectName: "detailContent"
        anchors.fill: parent
        focus: true
        active: detailState.showing
        sourceComponent: page.wide ? wideLayout : compactLayout
    }
    Component {
        id: wideLayout
        DesktopDetailView { screen: detailState }
    }
    Component {
        id: compactLayout
        CompactDetailView { screen: detailState }
    }
}
