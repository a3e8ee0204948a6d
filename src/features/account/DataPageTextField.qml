import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account pages' inputs: a dark fill, a grey outline that turns amber with the focus, the
// hint right to left.
TextField {
    id: field
    implicitHeight: 48
    color: AppTheme.onSurface
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.fontBody
    placeholderTextColor: AppTheme.accountPlaceholder
    leftPadding: 14
    rightPadding: 14
    selectByMouse: true
    // Reached by a key, the field scrolls into view; a click leaves the page where it is.
    property bool _pressedIn: false
    onPressed: _pressedIn = true
    onActiveFocusChanged: {
        if (activeFocus && !_pressedIn)
            TvFocus.ensureVisibleLater(field, 0.5)
        else if (!activeFocus)
            _pressedIn = false
    }
    background: Rectangle {
        radius: AppTheme.radiusControl
        color: AppTheme.accountFill7
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppTheme.accent : AppTheme.accountOutline
    }
}
