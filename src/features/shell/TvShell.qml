import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QuorVanta.Core
import QuorVanta

// The application window's frame: header on top, rail on the right, and the content area with
// the shell's own navigation stack. Every decision lives in TvShellState; this view mirrors it.
Item {
    id: root
    objectName: "tvShell"

    readonly property TvShellState shell: shellState
    property bool started: false

    // The window's back request (the root view calls it when its own stack cannot pop).
    function backRequest() {
        shellState.requestBack()
    }
    function popContentPage() {
        shellState.popContentPage()
    }
    function closeMenu(restoreFocus) {
        shellState.closeMenu(restoreFocus === undefined ? true : restoreFocus)
    }
    function setLoggedIn(value) {
        shellState.setLoggedIn(value)
    }

    // The navigator's content host: a stacked page over the tab, or a route over the page on top.
    function showPage(key, args, stacked) {
        if (stacked)
            shellState.pushContentPage(key, args || {})
        else
            shellState.pushRoute(key, args || {})
        return content.currentItem
    }
    // The navigator's replace: the page on top gives way to the page of key.
    function replacePage(key, args) {
        shellState.replaceTopPage(key, args || {})
        return content.currentItem
    }
    // The menu asked for from the content: remembers the focused content element.
    function openMenu() {
        shellState.openMenuFromContent(ContentFocusTracker.node)
    }
    Component.onCompleted: {
        AppNavigator.contentHost = root
        firstFrame.arm(0)
    }
    Component.onDestruction: if (AppNavigator.contentHost === root) AppNavigator.contentHost = null

    function _openHeaderDialog(component, properties) {
        if (!component)
            return
        const dialog = component.createObject(root, properties)
        if (!dialog)
            return
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    function _showRoot() {
        content.clear(StackView.Immediate)
        routes.pushTab(content, shellState.tabKey)
    }

    TvShellState {
        id: shellState
    }
    PageRoutes {
        id: routes
        shell: shellState
    }

    Component {
        id: updateDialog
        AppUpdateDialog {}
    }

    Connections {
        target: shellState
        function onRootReplaced() { root._showRoot() }
        function onPagePushed(page, args) { routes.push(content, page, args) }
        function onPageReplaced(page, args) { routes.replace(content, page, args) }
        function onStackTruncated(depth) {
            const keep = content.get(depth - 1, StackView.DontLoad)
            if (keep)
                content.pop(keep)
        }
        function onFocusRestoreRequested(element) {
            Qt.callLater(function () {
                if (element && element.visible && element.enabled && element.Window.window)
                    element.forceActiveFocus()
                else if (!TvFocus.givesKeysBack(content.currentItem))
                    ContentFocusTracker.restore()
            })
        }
        function onExitConfirmationRequested() { exitDialog.open() }
        function onUpdatePromptChanged() {
            if (!shellState.updatePrompt)
                return
            const dialog = updateDialog.createObject(root, { prompt: shellState.updatePrompt })
            if (!dialog)
                return
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
    }

    // The update check and the session restore start after the first frame that shows the
    // shell (the window's own first frame may show only its colour).
    FrameWatch {
        id: firstFrame
        window: root.Window.window
        onShown: {
            root.started = true
            shellState.start()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DesktopHeader {
            Layout.fillWidth: true
            showBack: shellState.headerBack !== TvShellState.NoBack
            onBack: shellState.activateHeaderBack()
            onSearch: root._openHeaderDialog(routes.component("dialog-search"), {})
            onCategories: root._openHeaderDialog(routes.component("dialog-categories"), {})
            onPurchase: shellState.navigateFromMenu("purchase")
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            DesktopRail {
                Layout.fillHeight: true
                Layout.preferredWidth: implicitWidth
                shell: shellState
                onSelect: (key) => shellState.navigateFromMenu(key)
            }

            AccountSessionScope {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                onLoggedInReported: (value) => shellState.setLoggedIn(value)

                StackView {
                    id: content
                    objectName: "shellStack"
                    anchors.fill: parent
                    focus: true
                    onDepthChanged: shellState.syncContentBack(depth)
                    // A tab's page holding the keys itself: the first arrow hands them to its
                    // first element.
                    Keys.onPressed: (event) => {
                        event.accepted = TvFocus.arrowToFirst(currentItem, event.key)
                    }
                    // A page shown over another takes the keys; the one under gets them back
                    // where they were. A tab's root page leaves them where the rail put them.
                    property Item _shown: null
                    onCurrentItemChanged: {
                        const previous = _shown
                        _shown = currentItem
                        TvFocus.pageShown(previous, currentItem, depth > 1)
                    }
                    Component.onCompleted: root._showRoot()
                }
            }
        }
    }

    TvExitDialog {
        id: exitDialog
        onQuitRequested: Qt.quit()
    }
}
