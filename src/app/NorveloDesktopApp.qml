import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The root view: theme, locale, right-to-left layout (popups included, through the window's
// mirroring), the root navigation stack and the notice line.
ApplicationWindow {
    id: app

    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: AppTheme.appTitle
    color: AppTheme.background
    locale: Qt.locale(AppTheme.localeName)
    font.family: AppTheme.fontFamily

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    palette {
        window: AppTheme.background
        windowText: AppTheme.onBackground
        base: AppTheme.surface
        alternateBase: AppTheme.surface
        text: AppTheme.onSurface
        button: AppTheme.surface
        buttonText: AppTheme.onSurface
        highlight: AppTheme.accent
        highlightedText: AppTheme.onAccent
        placeholderText: AppTheme.white50
        toolTipBase: AppTheme.surface
        toolTipText: AppTheme.onSurface
        brightText: AppTheme.onSurface
    }

    PageRoutes {
        id: routes
    }

    StackView {
        id: rootStack
        objectName: "rootStack"
        anchors.fill: parent
        focus: true
        initialItem: TvShell {}
        Component.onCompleted: AppNavigator.rootHost = rootStack
        // The shell gets the keys back where they were when a page over it goes; a page over it
        // (the player, the episodes page) chooses its own.
        property Item _shown: null
        onCurrentItemChanged: {
            const previous = _shown
            _shown = currentItem
            TvFocus.pageShown(previous, currentItem, false)
        }

        // The navigator's root host: pages over the shell (the player).
        function showPage(key, args, stacked) {
            return routes.push(rootStack, key, args)
        }
        // And the dialogs over the window; each goes when it closes.
        function showDialog(key, args) {
            const view = routes.component(key)
            const dialog = view ? view.createObject(rootStack, Object.assign({ parent: rootStack.Window.contentItem },
                                                                             routes.properties(key, args)))
                                : null
            if (!dialog)
                return null
            dialog.closed.connect(dialog.destroy)
            dialog.open()
            return dialog
        }

        // The back request (Escape, the Back key, Alt+Left, the mouse's back button) that no
        // page took: pops the root stack, else the shell steps back.
        function backRequest() {
            if (depth > 1)
                pop()
            else if (currentItem && typeof currentItem.backRequest === "function")
                currentItem.backRequest()
        }
        TapHandler {
            acceptedButtons: Qt.BackButton
            onTapped: rootStack.backRequest()
        }
        // Alt+Left before the focused element sees a Left arrow; a modal popup blocks it.
        Shortcut {
            sequence: "Alt+Left"
            onActivated: rootStack.backRequest()
        }

        // Arrow keys nobody used move the focus by place on screen.
        Keys.onPressed: (event) => {
            if (ShellKit.isBackKey(event.key, event.modifiers)) {
                event.accepted = true
                rootStack.backRequest()
                return
            }
            if (TvFocus.arrowDirection(event.key) >= 0 && app.activeFocusItem)
                event.accepted = TvFocus.moveFocus(app.activeFocusItem, event.key)
        }
    }

    // Over the overlay, so that a notice raised from a modal sheet or dialog shows above it.
    NoticeBar { parent: Overlay.overlay }
}
