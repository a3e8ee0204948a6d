import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A question with a cancel and a filled confirm action.
DataPageDialog {
    id: dialog
    property string title
    property string question
    property string confirmText
    signal confirmed()

    Text {
        width: parent.width
        text: dialog.title
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTitle
        font.bold: true
    }
    Text {
        objectName: "confirmQuestion"
        width: parent.width
        text: dialog.question
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.textSoft
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBody
    }
    Row {
        spacing: 10
        layoutDirection: Qt.RightToLeft
        anchors.left: parent.left
        DataPageButton { text: UiTexts.dialogCancel; onClicked: dialog.close() }
        DataPageButton {
            filled: true
            text: dialog.confirmText
            onClicked: { dialog.close(); dialog.confirmed() }
        }
    }
}
