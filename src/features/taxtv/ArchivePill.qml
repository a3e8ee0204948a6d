import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A stadium-shaped filter pill, chosen with the pointer or the keys.
TvButton {
    id: pill

    property string label
    property bool selected: false
    property bool accent: false
    property bool danger: false
    // Shown while the pointer rests on the pill; none when empty.
    property string tooltip
    signal tapped()

    readonly property bool filled: selected || accent
    implicitWidth: text.implicitWidth + 32
    implicitHeight: 38
    focusRing: true
    ringRadius: height / 2
    ensureVisible: true // in the advanced sheet, which scrolls
    onClicked: pill.tapped()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.filled ? AppTheme.accent : pill.danger ? AppTheme.taxtvFill10 : pill.highlighted ? AppTheme.taxtvFill13 : AppTheme.taxtvFill6
        border.width: pill.filled ? 0 : 1
        border.color: pill.danger ? AppTheme.taxtvBorderRose35 : AppTheme.taxtvBorder20Alt
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: pill.label
        textFormat: Text.PlainText
        color: pill.filled ? AppTheme.black : pill.danger ? AppTheme.taxtvTextRose87 : AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
        font.weight: Font.Bold
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: tooltip.length > 0 && pill.hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip
}
