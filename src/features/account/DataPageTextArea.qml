import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A multi-line account input of a fixed height, styled as DataPageTextField.
ScrollView {
    id: view
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias textArea: area
    implicitHeight: 110
    TextArea {
        id: area
        color: "white"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        placeholderTextColor: "#7D8794"
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        background: Rectangle {
            radius: 12
            color: "#0D1117"
            border.width: area.activeFocus ? 1.5 : 1
            border.color: area.activeFocus ? "#F5AD11" : "#39414C"
        }
    }
}
