import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A grid page on a root stack.
ApplicationWindow {
    id: window
    width: 1280
    height: 720
    visible: true
    color: "black"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property var gridState: null
    property var items: []
    readonly property alias stack: stack
    function showPage(key, args, stacked) { return routes.push(stack, key, args) }

    Component { id: paged; TvQueryGridScreen { gridState: window.gridState } }
    Component { id: fixed; TvListItemsScreen { title: "List"; items: window.items } }

    PageRoutes { id: routes }

    StackView {
        id: stack
        anchors.fill: parent
        Component.onCompleted: {
            AppNavigator.contentHost = window
            stack.push(window.gridState ? paged : fixed)
        }
    }
}
