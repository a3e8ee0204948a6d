import QtQuick

// A section title of the compact page.
Item {
    property string title
    width: parent ? parent.width : 0
    height: label.implicitHeight + 26
    Text {
        id: label
        x: 18
        y: 18
        width: parent.width - 36
        text: parent.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 17
        font.bold: true
        lineHeight: 1
    }
}
