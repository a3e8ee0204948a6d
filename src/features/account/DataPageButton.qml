import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account pages' buttons: filled amber or outlined, with an optional leading glyph.
AbstractButton {
    id: button
    property bool filled: false
    property string glyph: ""
    property color outline: "#39414C"

    implicitHeight: 42
    implicitWidth: row.implicitWidth + 32
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.5

    background: Rectangle {
        radius: 13
        color: button.filled ? AppTheme.accent : (button.hovered ? "#1A212B" : "transparent")
        border.width: button.filled ? 0 : 1
        border.color: button.activeFocus ? AppTheme.accent : button.outline
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Text {
                visible: button.glyph !== ""
                text: button.glyph
                color: button.filled ? "black" : AppTheme.accent
                font.pixelSize: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: button.text
                textFormat: Text.PlainText
                color: button.filled ? "black" : "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
