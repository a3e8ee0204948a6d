import QtQuick
import QuorVanta.Core
import QuorVanta

// A choice chip of the appearance panel; it acts on every tap, also when already selected.
TvButton {
    id: chip
    property string label
    property bool selected: false
    property bool inert: false
    implicitHeight: 32
    implicitWidth: text.implicitWidth + 24
    enabled: !inert
    Accessible.selected: selected
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusLarge
        color: chip.selected ? AppTheme.accent18 : (chip.hovered ? AppTheme.white10 : AppTheme.white05)
        border.width: chip.activeFocus ? 2 : 1
        border.color: chip.selected ? AppTheme.accent : (chip.activeFocus ? AppTheme.white70 : AppTheme.white18)
    }
    Text {
        id: text
        anchors.fill: parent
        text: chip.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: chip.selected ? AppTheme.accent : AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
    }
}
