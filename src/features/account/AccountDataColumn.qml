import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The frame of the payments, requests and profile pages: a heading row with an optional add
// button at its end, the spinner while the page reads, the retry button when the read failed;
// the page's body follows as its further children.
Column {
    id: frame

    property string title
    property bool loading: false
    property string error
    property bool canAdd: false
    readonly property bool ready: !loading && error === ""

    signal retryRequested()
    signal addRequested()

    topPadding: 22
    spacing: 22

    Row {
        width: parent.width
        spacing: 12
        Text {
            width: parent.width - (addNew.visible ? addNew.width + 12 : 0)
            text: frame.title
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontDisplay
            font.bold: true
            elide: Text.ElideRight
        }
        DataPageButton {
            id: addNew
            objectName: "requestAddNew"
            visible: frame.canAdd
            filled: true
            text: UiTexts.accountAddNew
            onClicked: frame.addRequested()
        }
    }

    Item {
        width: parent.width
        height: frame.loading ? 120 : 0
        visible: frame.loading
        LoadingSpinner { anchors.centerIn: parent; width: 36; height: 36 }
    }
    DataPageRetryButton {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !frame.loading && frame.error !== ""
        text: frame.error + "\n" + UiTexts.accountRetry
        onClicked: frame.retryRequested()
    }
}
