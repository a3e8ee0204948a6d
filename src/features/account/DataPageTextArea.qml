import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A multi-line account input of a fixed height, styled as DataPageTextField.
ScrollView {
    id: view
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias textArea: area
    implicitHeight: 110
    TextArea {
        id: area
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBody
        placeholderTextColor: AppTheme.accountPlaceholder
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        // Reached by a key, the box scrolls into view; a click leaves the page where it is.
        property bool _pressedIn: false
        onPressed: _pressedIn = true
        onActiveFocusChanged: {
            if (activeFocus && !_pressedIn)
                TvFocus.ensureVisibleLater(view, 0.5)
            else if (!activeFocus)
                _pressedIn = false
        }
        // Tab and Shift+Tab move the focus on, as from the one-line fields: a tab character
        // has no use in these messages, and the page's keyboard user is not trapped here.
        Keys.onTabPressed: (event) => area.moveFocus(true)
        Keys.onBacktabPressed: (event) => area.moveFocus(false)
        function moveFocus(forward) {
            const next = area.nextItemInFocusChain(forward)
            if (next)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
        background: Rectangle {
            radius: AppTheme.radiusControl
            color: AppTheme.accountFill7
            border.width: area.activeFocus ? 1.5 : 1
            border.color: area.activeFocus ? AppTheme.accent : AppTheme.accountOutline
        }
    }
}
