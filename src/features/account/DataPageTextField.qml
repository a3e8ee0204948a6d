import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account pages' inputs: a dark fill, a grey outline that turns amber with the focus, the
// hint right to left.
TextField {
    id: field
    implicitHeight: 48
    color: "white"
    font.family: AppTheme.fontFamily
    font.pixelSize: 14
    placeholderTextColor: "#7D8794"
    leftPadding: 14
    rightPadding: 14
    selectByMouse: true
    background: Rectangle {
        radius: 12
        color: "#0D1117"
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? "#F5AD11" : "#39414C"
    }
}
