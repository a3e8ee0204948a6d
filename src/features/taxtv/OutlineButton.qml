import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A page's outlined text button: filled under the mouse, and outlined in the accent while the
// keys are on it (a press of the pointer focuses it too, without the outline). A Controls button
// does not scroll itself into view: this one does when it takes the focus.
Button {
    id: button
    property string label
    property string labelName
    property int labelSize: AppTheme.fontBody
    property real restWidth: 110
    property real restHeight: 38
    property real cornerRadius: AppTheme.radiusPanel
    property bool _pressFocus: false
    readonly property bool keyFocus: activeFocus && !_pressFocus

    onPressedChanged: if (pressed) _pressFocus = true
    onActiveFocusChanged: {
        if (activeFocus)
            TvFocus.ensureVisibleLater(button, 0.5)
        else
            _pressFocus = false
    }

    contentItem: Text {
        objectName: button.labelName
        text: button.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: button.labelSize
    }
    background: Rectangle {
        implicitWidth: button.restWidth
        implicitHeight: button.restHeight
        radius: button.cornerRadius
        color: button.hovered || button.keyFocus ? AppTheme.white08 : "transparent"
        border.width: button.keyFocus ? 2 : 1
        border.color: button.keyFocus ? AppTheme.accent : AppTheme.white35
    }
}
