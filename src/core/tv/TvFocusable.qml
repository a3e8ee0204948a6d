import QtQuick
import QuorVanta.Core

// Any card or button that takes the focus from the arrow keys. The content goes inside and
// reads `highlighted`. It reports by signals:
//   activated()              Enter, Space or a tap, while `activatable` (a focus-only element
//                            clears it)
//   keyArrived(event, down)  each key first (down: a press or a repeat, not a release); a
//                            handler that takes the key sets event.accepted
// and the mouse entering, leaving and pressing by `hovered` and `pressed`.
Item {
    id: root

    property bool activatable: true
    // False where a mouse area of the element's own takes the clicks (under a sheet a tap
    // handler would also see a press meant for the sheet's button).
    property bool tappable: true
    signal activated()
    signal keyArrived(var event, bool down)
    property bool autofocus: false
    property bool ensureVisible: false
    property real alignment: 0.5
    property bool trackContent: false

    readonly property bool hovered: hover.hovered
    readonly property bool pressed: tap.pressed
    readonly property bool highlighted: activeFocus || hovered
    // Focused by a key (Tab, an arrow) or by code, not by a press of the pointer.
    readonly property bool keyboardFocus: activeFocus && !_pointerFocus
    property bool _pointerFocus: false

    activeFocusOnTab: true

    HoverHandler {
        id: hover
    }

    TapHandler {
        id: tap
        enabled: root.activatable && root.tappable
        // The press is taken, not watched: a watching handler in a popup lets the element
        // under the popup see the same tap and open its page too.
        gesturePolicy: TapHandler.WithinBounds
        onPressedChanged: if (pressed) root.takePointerFocus()
        onTapped: root.activated()
    }

    // The focus of a press of the pointer, without the keyboard's border. An element outside the
    // focus chain (a mouse-only button) takes none.
    function takePointerFocus() {
        if (activeFocusOnTab && !activeFocus) {
            _pointerFocus = true
            forceActiveFocus(Qt.MouseFocusReason)
        }
    }
    // Takes the focus in place of an element that is going away or hidden, by the same kind of
    // focus: a pointer's stays without the keyboard's border.
    function takeFocusAs(pointer) {
        _pointerFocus = pointer
        forceActiveFocus(pointer ? Qt.MouseFocusReason : Qt.TabFocusReason)
    }

    function _handleKey(event, down) {
        event.accepted = false
        if (!root.activatable)
            return
        root.keyArrived(event, down)
        const taken = event.accepted
        const outcome = TvFocus.keyOutcome(event.key, down, true, taken, taken ? TvFocus.Handled : TvFocus.Ignored)
        if (outcome === TvFocus.Activate)
            root.activated()
        event.accepted = outcome !== TvFocus.Pass
    }

    Keys.onPressed: (event) => {
        _handleKey(event, true)
        if (!event.accepted && TvFocus.arrowDirection(event.key) >= 0)
            event.accepted = TvFocus.moveFocus(root, event.key)
    }
    Keys.onReleased: (event) => _handleKey(event, false)

    onActiveFocusChanged: {
        if (!activeFocus) {
            _pointerFocus = false
            return
        }
        if (trackContent)
            ContentFocusTracker.track(root)
        if (ensureVisible)
            TvFocus.ensureVisibleLater(root, alignment)
    }

    Component.onCompleted: if (autofocus) TvFocus.focusLater(root)
}
