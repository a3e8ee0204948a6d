import QtQuick
import QuorVanta.Core

// Stands in for the shell until it exists.
Item {
    objectName: "rootPlaceholderPage"

    Text {
        anchors.centerIn: parent
        text: AppTheme.appTitle
        textFormat: Text.PlainText
        color: AppTheme.accent
        font.family: AppTheme.fontFamily
        font.pixelSize: 32
        font.weight: Font.Medium
    }
}
