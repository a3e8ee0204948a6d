import QtQuick
import QuorVanta.Core

// A small bold heading inside a panel.
Text {
    property string title
    width: parent ? parent.width : 300
    topPadding: 8
    bottomPadding: 4
    text: title
    color: Qt.rgba(1, 1, 1, 0.7)
    font.family: AppTheme.fontFamily
    font.pixelSize: 12
    font.bold: true
}
