import QtQuick
import QuorVanta.Core

// Any card or button that takes the focus from the arrow keys. The content goes inside and
// reads `highlighted`. Handlers are plain functions (QML keeps "on..." names for signals):
//   selectHandler()            the activation; without it the element only takes the focus
//   keyHandler(item, event, down)  asked first (down: a press or a repeat, not a release);
//                              returns TvFocus.Handled, Ignored or SkipRemainingHandlers
//   hoverHandler(bool)         told when the mouse enters and leaves
Item {
    id: root

    property var selectHandler: null
    property var keyHandler: null
    property var hoverHandler: null
    property bool autofocus: false
    property bool ensureVisible: false
    property real alignment: 0.5
    property bool trackContent: false

    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: activeFocus || hovered

    activeFocusOnTab: true

    HoverHandler {
        id: hover
        onHoveredChanged: if (root.hoverHandler) root.hoverHandler(hovered)
    }

    TapHandler {
        enabled: root.selectHandler !== null
        onPressedChanged: if (pressed) root.forceActiveFocus(Qt.MouseFocusReason)
        onTapped: root.selectHandler()
    }

    function _handleKey(event, down) {
        if (root.selectHandler === null) {
            event.accepted = false
            return
        }
        const hasKeyHandler = typeof root.keyHandler === "function"
        const answer = hasKeyHandler ? root.keyHandler(root, event, down) : TvFocus.Ignored
        const outcome = TvFocus.keyOutcome(event.key, down, true, hasKeyHandler, answer)
        if (outcome === TvFocus.Activate)
            root.selectHandler()
        event.accepted = outcome !== TvFocus.Pass
    }

    Keys.onPressed: (event) => {
        _handleKey(event, true)
        if (!event.accepted && TvFocus.arrowDirection(event.key) >= 0)
            event.accepted = TvFocus.moveFocus(root, event.key)
    }
    Keys.onReleased: (event) => _handleKey(event, false)

    onActiveFocusChanged: {
        if (!activeFocus)
            return
        if (trackContent)
            ContentFocusTracker.track(root)
        if (ensureVisible)
            TvFocus.ensureVisibleLater(root, alignment)
    }

    Component.onCompleted: if (autofocus) TvFocus.focusLater(root)
}
