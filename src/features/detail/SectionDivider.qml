import QtQuick
import QuorVanta.Core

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
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSubtitleLarge
        font.bold: true
        lineHeight: 1
    }
}
