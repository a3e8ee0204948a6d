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
    // Run here, not in the entry: the choice empties the list and takes the entry with it.
    function choose(index) {
        note.textArea.forceActiveFocus()
        title.text = pageState.chooseSuggestion(index)
    }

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
        // Reached by Tab and chosen by Return as by a click; the list goes with the choice, so
        // the keys move on to the note.
        delegate: TvButton {
            id: suggestion
            required property var modelData
            required property int index
            objectName: "requestSuggestion-" + index
            width: parent ? parent.width : 0
            height: suggestionLines.implicitHeight + 16
            focusRing: true
            ringRadius: AppTheme.radiusCompact
            onClicked: dialog.choose(index)
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusCompact
                color: suggestion.highlighted ? AppTheme.white08 : "transparent"
            }
            Column {
                id: suggestionLines
                x: 12
                y: 8
                width: parent.width - 24
                Text {
                    objectName: "requestSuggestionText"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft // mirrored: Latin titles at the right too
                    text: suggestion.modelData.title
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBody
                }
                Text {
                    objectName: "requestSuggestionText"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: suggestion.modelData.line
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
        objectName: "requestNote"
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
