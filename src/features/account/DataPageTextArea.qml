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
        // Tab and Shift+Tab move the focus on, as from the one-line fields: a tab character
        // has no use in these messages, and the page's keyboard user is not trapped here.
        Keys.onTabPressed: (event) => area.moveFocus(true)
        Keys.onBacktabPressed: (event) => area.moveFocus(false)
        function moveFocus(forward) {
            const next = area.nextItemInFocusChain(forward)
            if (next)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
        background: Rectangle {
            radius: 12
            color: "#0D1117"
            border.width: area.activeFocus ? 1.5 : 1
            border.color: area.activeFocus ? "#F5AD11" : "#39414C"
        }
    }
}
