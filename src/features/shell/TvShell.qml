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

    // Root pages of the tabs by TvShellState.TabPage; a page missing here shows the placeholder
    // with the tab key. A home page is given openMenuFromContent and pushContentPage; the account
    // page the flags, setLoggedIn, a close back to "home" and startWithQr (the "qr" key).
    property var tabRoots: ({ [TvShellState.HomePage]: homeRoot, [TvShellState.AccountPage]: accountRoot })
    // The header's dialogs: the search dialog (given openDetail) and the categories menu (given
    // pushContentPage). Nothing opens while they are absent.
    property Component searchDialog: null
    property Component categoriesMenu: null
    // The title page (TvDetailScreen), given postId and item.
    property Component detailPage: null

    // The window's back request (the root view calls it when its own stack cannot pop).
    function backRequest() {
        shellState.requestBack()
    }
    function pushContentPage(page) {
        return shellState.pushContentPage(page)
    }
    function popContentPage() {
        shellState.popContentPage()
    }
    function openMenuFromContent() {
        shellState.openMenuFromContent(ContentFocusTracker.node)
    }
    function closeMenu(restoreFocus) {
        shellState.closeMenu(restoreFocus === undefined ? true : restoreFocus)
    }
    function setLoggedIn(value) {
        shellState.setLoggedIn(value)
    }
    // Pushes a page over the top of the shell's stack (a title page, a route).
    function pushRoute(page, properties) {
        return content.push(page, properties || {})
    }
    // The search dialog's choice: the title page on the shell's stack.
    function openDetail(item) {
        if (!detailPage || !item)
            return
        content.push(detailPage, { postId: item.id, item: item })
    }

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
        const page = tabRoots[shellState.tabPage]
        if (page)
            content.push(page, { tabKey: shellState.tabKey }, StackView.Immediate)
        else
            content.push(placeholderTab, { label: shellState.tabKey }, StackView.Immediate)
    }

    TvShellState {
        id: shellState
    }

    Component {
        id: placeholderTab
        PlaceholderTab {}
    }

    Component {
        id: homeRoot
        TvHomeScreen {
            menuHandler: root.openMenuFromContent
            pageHandler: root.pushContentPage
        }
    }

    Component {
        id: accountRoot
        TvAccountScreen {
            isLoggedIn: shellState.loggedIn
            restoringSession: shellState.restoringSession
            startWithQr: tabKey === "qr"
            loggedInHandler: root.setLoggedIn
            closeHandler: function () { shellState.navigateFromMenu("home") }
        }
    }

    Component {
        id: updateDialog
        AppUpdateDialog {}
    }

    Connections {
        target: shellState
        function onRootReplaced() { root._showRoot() }
        function onContentPagePushed(key, page) { content.push(page) }
        function onStackTruncated(depth) {
            const keep = content.get(depth - 1, StackView.DontLoad)
            if (keep)
                content.pop(keep)
        }
        function onFocusRestoreRequested(element) {
            Qt.callLater(function () {
                if (element && element.visible && element.enabled && element.Window.window)
                    element.forceActiveFocus()
                else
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

    // The update check and the session restore start after the first frame.
    Connections {
        target: root.Window.window
        enabled: !root.started
        function onFrameSwapped() {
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
            onSearch: root._openHeaderDialog(root.searchDialog, { onOpenDetail: root.openDetail })
            onCategories: root._openHeaderDialog(root.categoriesMenu, { onOpenPage: root.pushContentPage })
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
                loggedInSetter: function (value) { shellState.setLoggedIn(value) }

                StackView {
                    id: content
                    objectName: "shellStack"
                    anchors.fill: parent
                    focus: true
                    onDepthChanged: shellState.syncContentBack(depth)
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
