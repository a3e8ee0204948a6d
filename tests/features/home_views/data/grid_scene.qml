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

    Component { id: paged; TvQueryGridScreen { gridState: window.gridState } }
    Component { id: fixed; TvListItemsScreen { title: "List"; items: window.items } }

    StackView {
        id: stack
        anchors.fill: parent
        Component.onCompleted: {
            NavigationHelper.rootStack = stack
            stack.push(window.gridState ? paged : fixed)
        }
    }
}
