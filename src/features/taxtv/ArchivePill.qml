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
    color: filled ? "#F5AD11" : danger ? "#201318" : hover.hovered ? "#17222D" : "#0A1016"
    border.width: filled ? 0 : 1
    border.color: danger ? "#7C3642" : "#28323E"
    Behavior on color { ColorAnimation { duration: 200 } }

    Text {
        id: text
        anchors.centerIn: parent
        text: pill.label
        textFormat: Text.PlainText
        color: pill.filled ? "black" : pill.danger ? "#F2C8CE" : "white"
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.weight: Font.Bold
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: tooltip.length > 0 && hover.hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip
    TapHandler { onTapped: pill.tapped() }
}
