import QtQuick
import QuorVanta.Core

// A small accent box on the corner of the icon before it.
Item {
    id: badge
    property string text
    // Positioners skip items without a size: one pixel wide, the box hangs over the icon.
    width: 1
    height: 43
    Rectangle {
        x: -23
        y: (43 - height) / 2 - 18
        width: label.implicitWidth + 8
        height: label.implicitHeight + 2
        radius: AppTheme.radiusTiny
        color: AppTheme.accent
        Text {
            id: label
            anchors.centerIn: parent
            text: badge.text
            textFormat: Text.PlainText
            color: AppTheme.black
            font.pixelSize: AppTheme.fontMicro
            font.bold: true
        }
    }
}
