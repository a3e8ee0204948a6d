import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// A small button of the downloads page; highlighted in the accent colour, or destructive in red.
Button {
    id: control
    property bool destructive: false
    readonly property color tone: destructive ? "#FF7777" : (highlighted ? "#F5AD11" : Qt.rgba(1, 1, 1, 0.2))

    implicitHeight: 36
    leftPadding: 14
    rightPadding: 14
    font.family: AppTheme.fontFamily
    font.pixelSize: 13
    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        color: control.highlighted ? "black" : (control.destructive ? "#FF7777" : "white")
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: control.highlighted ? control.tone : (control.down ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? "#F5AD11" : control.tone
    }
}
