import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A stadium-shaped filter pill.
Rectangle {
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
    radius: height / 2
    color: filled ? AppTheme.accent : danger ? AppTheme.taxtvFill10 : hover.hovered ? AppTheme.taxtvFill13 : AppTheme.taxtvFill6
    border.width: filled ? 0 : 1
    border.color: danger ? AppTheme.taxtvBorderRose35 : AppTheme.taxtvBorder20Alt
    Behavior on color { ColorAnimation { duration: 200 } }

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
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: tooltip.length > 0 && hover.hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip
    // Takes the press, or a pill of the advanced sheet would also tap the cell under it.
    TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: pill.tapped() }
}
