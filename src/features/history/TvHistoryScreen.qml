import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The watch history: a list of rows that resume playback in a narrow window, a grid of cards
// with an entry dialog and removal from 900 px on.
Item {
    id: page
    objectName: "historyScreen"

    property string tabKey
    readonly property TvHistoryScreenState screen: history
    readonly property bool wide: history.isWide(Window.width)

    TvHistoryScreenState { id: history }
    Component.onCompleted: history.load()
    Component.onDestruction: history.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    function openEntry(entry) {
        const dialog = choiceDialog.createObject(page, {
            title: entry.title,
            buttons: [{ label: UiTexts.historyContinue, choice: "continue", style: "plain" },
                      { label: UiTexts.historyDialogRemove, choice: "delete", style: "destructive" }]
        })
        // The entry itself, not its row: the list may be read anew while the dialog is open.
        const postId = entry.postId, season = entry.season, episode = entry.episode
        dialog.chosen.connect(function (choice) {
            if (choice === "continue")
                history.openEntry(postId, season, episode)
            else if (choice === "delete")
                page.removeEntry(entry)
        })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }
    function removeEntry(entry) {
        const buttons = entry.isEpisode
            ? [{ label: UiTexts.dialogCancel, choice: "", style: "plain" },
               { label: UiTexts.historyRemoveAllEpisodes, choice: "all", style: "destructive" },
               { label: UiTexts.historyRemoveEpisode, choice: "one", style: "danger" }]
            : [{ label: UiTexts.dialogCancel, choice: "", style: "plain" },
               { label: UiTexts.historyRemove, choice: "one", style: "danger" }]
        const dialog = choiceDialog.createObject(page, {
            title: UiTexts.historyRemoveTitle, text: entry.removeQuestion, showDeleteIcon: true, buttons: buttons
        })
        // The entry itself, not its row: the list may be read anew while the dialog is open.
        const postId = entry.postId, season = entry.season, episode = entry.episode
        dialog.chosen.connect(function (choice) { if (choice) history.remove(postId, season, episode, choice) })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    Component { id: choiceDialog; HistoryChoiceDialog {} }

    Text {
        id: heading
        visible: !page.wide
        anchors.left: parent.left // the start side: mirrored to the right
        anchors.leftMargin: 24
        y: 20
        text: UiTexts.historyTitle
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontHeadline
        font.weight: Font.Bold
    }

    BrandedLoading {
        anchors.fill: parent
        visible: !history.loaded && history.error.length === 0
        message: UiTexts.historyLoading
    }
    TvErrorView {
        objectName: "historyError"
        anchors.fill: parent
        visible: history.error.length > 0
        message: history.error
        onRetry: history.load()
    }
    Text {
        objectName: "historyEmpty"
        anchors.centerIn: parent
        visible: history.loaded && history.items.length === 0
        text: UiTexts.historyEmpty
        textFormat: Text.PlainText
        color: AppTheme.white70
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSubtitle
    }

    ListView {
        id: list
        objectName: "historyList"
        visible: !page.wide && history.items.length > 0
        anchors.fill: parent
        anchors.topMargin: heading.y + heading.height + 16
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 10
        clip: true
        model: history.items
        delegate: HistoryCard {
            required property var modelData
            required property int index
            width: ListView.view.width
            entry: modelData
            onActivated: () => history.resume(index)
        }
    }

    Flickable {
        id: grid
        objectName: "historyGrid"
        visible: page.wide && history.items.length > 0
        anchors.fill: parent
        readonly property var geometry: history.wideGeometry(width)
        contentWidth: width
        contentHeight: flow.height + 56
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Flow {
            id: flow
            x: 28
            y: 28
            width: grid.width - 56
            spacing: 16
            Repeater {
                id: cards
                model: history.items
                DesktopHistoryCard {
                    required property var modelData
                    width: grid.geometry.cardWidth
                    height: grid.geometry.cardHeight
                    entry: modelData
                    onOpenRequested: () => page.openEntry(modelData)
                    onDeleteRequested: () => page.removeEntry(modelData)
                }
            }
        }
    }
}
