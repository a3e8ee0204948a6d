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
    property var pushedPages: []
    readonly property alias stack: stack
    function popPage() { stack.pop() }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
        Component.onCompleted: NavigationHelper.rootStack = stack
        initialItem: TvHomeScreen {
            homeState: window.homeState
            menuHandler: function () { window.menuRequests++ }
            pageHandler: function (page) { window.pushedPages = window.pushedPages.concat([page]) }
        }
        Keys.onPressed: (event) => {
            if (TvFocus.arrowDirection(event.key) >= 0 && window.activeFocusItem)
                event.accepted = TvFocus.moveFocus(window.activeFocusItem, event.key)
        }
    }
}
