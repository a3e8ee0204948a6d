import QtQuick
import QuorVanta.Core
import QuorVanta

// What an empty title list shows.
Item {
    objectName: "gridEmpty"
    Text {
        anchors.centerIn: parent
        text: UiTexts.gridEmpty
        textFormat: Text.PlainText
        color: AppTheme.gridsText
        font.pixelSize: AppTheme.fontSubtitle
    }
}
