import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A text field of the account page and of the reset dialog: dark fill, the hint right to left,
// a white icon at the start, an optional control at the end, and a 2 px accent border while it
// has the keyboard focus. `value` comes from the state; `edited` hands typed text back.
TextField {
    id: field

    property string value
    property string iconAsset
    property bool hasTrailing: trailingItem !== null
    property Item trailingItem: null
    // What typing may insert (a function from text to text), or null for anything.
    property var inputFilter: null
    signal edited(string text)

    readonly property int iconPad: 44
    readonly property int trailPad: hasTrailing ? 44 : 14

    implicitHeight: 52
    color: AppTheme.onSurface
    placeholderTextColor: AppTheme.white45
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.fontBody
    selectByMouse: true
    // The interface is right to left only: the icon sits on the right, the control on the left.
    leftPadding: trailPad
    rightPadding: iconPad

    background: Rectangle {
        radius: AppTheme.radiusControl
        color: AppTheme.fieldFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTheme.accent : AppTheme.white10
    }

    SvgIcon {
        x: field.width - 34
        anchors.verticalCenter: parent.verticalCenter
        asset: field.iconAsset
        size: 20
        width: 20
        height: 20
        color: AppTheme.onSurface
    }

    onTrailingItemChanged: {
        if (!trailingItem)
            return
        trailingItem.parent = field
        trailingItem.anchors.verticalCenter = field.verticalCenter
        trailingItem.x = 6
    }

    onValueChanged: if (text !== value) text = value
    Component.onCompleted: text = value

    onTextEdited: {
        if (inputFilter) {
            const clean = inputFilter(text)
            if (clean !== text) {
                const caret = Math.max(0, cursorPosition - (text.length - clean.length))
                text = clean
                cursorPosition = Math.min(caret, clean.length)
            }
        }
        field.edited(text)
    }
}
