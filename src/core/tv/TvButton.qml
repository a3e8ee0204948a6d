import QtQuick
import QuorVanta.Core
import QuorVanta

// The base of the app's buttons. TvFocusable gives the focus from the arrow keys and Tab, the
// press by a click, Enter, Space, Select or a game-pad's A, and `highlighted` while focused or
// under the pointer. A disabled button takes neither focus nor press and fades to
// `disabledOpacity`; a busy one keeps the focus and takes no press. With `focusRing` the white
// ring of keyboard focus follows the corners (`ringRadius`).
TvFocusable {
    id: button

    property bool busy: false
    property bool focusRing: false
    property real ringRadius: AppTheme.radiusControl
    property real disabledOpacity: 1
    signal clicked()

    opacity: enabled ? 1 : disabledOpacity
    Accessible.role: Accessible.Button
    onActivated: if (button.enabled && !button.busy) button.clicked()

    FocusRing {
        target: button.focusRing ? button : null
        targetRadius: button.ringRadius
        pointerFocus: !button.keyboardFocus
    }
}
