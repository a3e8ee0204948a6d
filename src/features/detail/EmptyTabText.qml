import QtQuick

// The muted, right-aligned text of an empty tab.
Text {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignRight
    LayoutMirroring.enabled: false
    textFormat: Text.PlainText
    color: "#B6C4D5"
    font.pixelSize: 15
}
