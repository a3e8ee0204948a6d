import QtQuick
import QtQuick.Templates as T

// The Back key and Alt+Left close an open popup as Escape does: a popup knows Escape alone,
// and the window's back handler must not see them while it is open.
Shortcut {
    // The template type: menus and the style's popups both derive from it.
    required property T.Popup popup
    sequences: ["Back", "Alt+Left"]
    enabled: popup.opened
    onActivated: popup.close()
}
