import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The new content request: a title with an IMDb lookup whose pick the request carries, a note.
DataPageDialog {
    id: dialog
    objectName: "requestDialog"
    maxCardHeight: 520
    firstField: title
    required property AccountRequestsPageState pageState
    property bool sending: false

    function openFresh() {
        sending = false
        pageState.openRequestDialog()
        title.text = ""
        note.text = ""
        open()
    }
    onClosed: pageState.closeRequestDialog(sending, title.text, note.text)

    Text {
        objectName: "requestDialogTitle"
        width: parent.width // at the right edge: a column does not mirror its children
        text: UiTexts.requestDialogTitle
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTitle
        font.bold: true
    }
    DataPageTextField {
        id: title
        objectName: "requestTitle"
        width: parent.width
        placeholderText: UiTexts.requestTitleLabel
        onTextEdited: dialog.pageState.requestTitleEdited()
    }
    DataPageButton {
        objectName: "requestSearch"
        anchors.left: parent.left // mirrored: the right edge
        iconAsset: "assets/icons/ic_header_search.svg"
        enabled: !dialog.pageState.searchingImdb && title.text.trim().length >= 2
        text: dialog.pageState.searchingImdb ? UiTexts.requestSearchingImdb : UiTexts.requestSearchImdb
        onClicked: dialog.pageState.searchImdb(title.text)
    }
    Repeater {
        model: dialog.pageState.suggestions
        delegate: ItemDelegate {
            required property var modelData
            required property int index
            width: parent ? parent.width : 0
            onClicked: title.text = dialog.pageState.chooseSuggestion(index)
            contentItem: Column {
                Text {
                    objectName: "requestSuggestionText"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft // mirrored: Latin titles at the right too
                    text: modelData.title
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBody
                }
                Text {
                    objectName: "requestSuggestionText"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: modelData.line
                    textFormat: Text.PlainText
                    color: AppTheme.textMuted
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }
    }
    Text {
        width: parent.width
        visible: dialog.pageState.chosenImdb !== ""
        text: UiTexts.requestChosenPrefix + dialog.pageState.chosenImdb
        textFormat: Text.PlainText
        color: AppTheme.accent
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
    }
    DataPageTextArea {
        id: note
        width: parent.width
        implicitHeight: 80
        placeholderText: UiTexts.requestNoteLabel
    }
    Row {
        spacing: 10
        anchors.left: parent.left
        layoutDirection: Qt.RightToLeft
        DataPageButton { text: UiTexts.dialogCancel; onClicked: dialog.close() }
        DataPageButton {
            objectName: "requestSend"
            filled: true
            text: UiTexts.requestSend
            onClicked: { dialog.sending = true; dialog.close() }
        }
    }
}
