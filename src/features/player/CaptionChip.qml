import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A choice chip of the appearance panel; it acts on every tap, also when already selected.
AbstractButton {
    id: chip
    property string label
    property bool selected: false
    property bool inert: false
    implicitHeight: 32
    implicitWidth: text.implicitWidth + 24
    hoverEnabled: !inert
    enabled: !inert
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.selected: selected
    background: Rectangle {
        radius: 16
        color: chip.selected ? Qt.rgba(0.96, 0.68, 0.07, 0.18) : (chip.hovered ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(1, 1, 1, 0.05))
        border.width: chip.activeFocus ? 2 : 1
        border.color: chip.selected ? AppTheme.accent : Qt.rgba(1, 1, 1, chip.activeFocus ? 0.7 : 0.18)
    }
    contentItem: Text {
        id: text
        text: chip.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: chip.selected ? AppTheme.accent : "white"
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
    }
    Keys.onReturnPressed: clicked()
    Keys.onSelectPressed: clicked()
}
