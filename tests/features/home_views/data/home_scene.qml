import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The home page on a root stack, as the shell shows it.
ApplicationWindow {
    id: window
    width: 1280
    height: 720
    visible: true
    color: "black"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    required property TvHomeScreenState homeState
    property int menuRequests: 0
    property var pushedPages: [] // [key, args, stacked] of every page the navigator asked for
    readonly property alias stack: stack
    function popPage() { stack.pop() }

    // Stands in for the shell: every page goes on this stack.
    function showPage(key, args, stacked) {
        window.pushedPages = window.pushedPages.concat([[key, args, stacked]])
        return routes.push(stack, key, args)
    }
    function openMenu() { window.menuRequests++ }
    Component.onCompleted: {
        AppNavigator.contentHost = window
        AppNavigator.rootHost = window
    }

    PageRoutes { id: routes }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        initialItem: TvHomeScreen {
            homeState: window.homeState
        }
        Keys.onPressed: (event) => {
            if (TvFocus.arrowDirection(event.key) >= 0 && window.activeFocusItem)
                event.accepted = TvFocus.moveFocus(window.activeFocusItem, event.key)
        }
    }
}
