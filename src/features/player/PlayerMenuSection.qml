import QtQuick
import QuorVanta.Core

// A small bold heading inside a panel.
Text {
    property string title
    width: parent ? parent.width : 300
    topPadding: 8
    bottomPadding: 4
    text: title
    color: AppTheme.white70
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.fontSmall
    font.bold: true
}
