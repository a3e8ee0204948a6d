import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The downloads tab: summary and folder, the four filters, and one card per listed task.
Item {
    id: page
    objectName: "desktopDownloadsScreen"

    property string tabKey
    readonly property DesktopDownloadsScreenState state: screenState
    readonly property color accent: AppTheme.accent

    DesktopDownloadsScreenState {
        id: screenState
    }

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    function _focusAfterRemoval(place, pointer) {
        if (!cards || !filterRow)
            return // the page went meanwhile
        if (TvFocus.holdsKeys(page))
            return // the focus found its own way meanwhile
        if (cards.count > 0) {
            const card = cards.itemAt(Math.min(place, cards.count - 1))
            card.buttonFor(UiTexts.downloadRemove).takeFocusAs(pointer)
            return
        }
        for (let i = 0; i < filterRow.children.length; ++i) {
            if (filterRow.children[i].selected === true)
                filterRow.children[i].takeFocusAs(pointer)
        }
    }

    Flickable {
        id: scroller
        objectName: "downloadsScroller"
        anchors.fill: parent
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: Math.min(scroller.width - 48, 965)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 16

            // Header box: title and summary, then the folder box.
            Rectangle {
                width: parent.width
                height: headerColumn.height + 36
                radius: AppTheme.radiusCard
                color: AppTheme.surface

                Column {
                    id: headerColumn
                    x: 18
                    y: 18
                    width: parent.width - 36
                    spacing: 14

                    // Mirrored: the title at the right edge, the summary at the left.
                    Item {
                        objectName: "downloadsHeader"
                        width: parent.width
                        height: Math.max(titleText.height, summaryText.height)
                        Text {
                            id: titleText
                            objectName: "downloadsTitle"
                            anchors.left: parent.left
                            text: UiTexts.railDownloads
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontDisplaySmall
                            font.bold: true
                        }
                        Text {
                            id: summaryText
                            objectName: "summaryLine"
                            anchors.right: parent.right
                            anchors.verticalCenter: titleText.verticalCenter
                            width: parent.width - titleText.width - 24
                            horizontalAlignment: Text.AlignRight // mirrored: against the left edge
                            elide: Text.ElideRight
                            text: screenState.summaryLine
                            textFormat: Text.PlainText
                            color: AppTheme.white70
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                    }

                    // Laid out physically: the path reads left to right, the buttons sit on the left.
                    Rectangle {
                        objectName: "folderBox"
                        width: parent.width
                        height: 64
                        radius: AppTheme.radiusCompact
                        LayoutMirroring.enabled: false
                        LayoutMirroring.childrenInherit: true
                        color: AppTheme.white04
                        border.color: AppTheme.white08

                        Row {
                            id: folderButtons
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            PageButton {
                                objectName: "openFolderButton"
                                text: UiTexts.downloadsOpenFolder
                                onClicked: screenState.openDirectory()
                            }
                            PageButton {
                                objectName: "changeFolderButton"
                                text: UiTexts.downloadsChangeFolder
                                filled: true
                                onClicked: folderDialog.openWith(screenState.folderText)
                            }
                        }
                        Column {
                            anchors.right: parent.right
                            anchors.rightMargin: 14
                            anchors.left: folderButtons.right
                            anchors.leftMargin: 14
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Text {
                                width: parent.width
                                text: UiTexts.downloadsFolderLabel
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignRight
                                LayoutMirroring.enabled: false // a right edge, not a mirrored left one
                                color: AppTheme.white60
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontSmall
                            }
                            Text {
                                objectName: "folderText"
                                width: parent.width
                                text: screenState.folderText
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.onSurface
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontBody
                            }
                        }
                    }
                }
            }

            // Filters, equal widths.
            Row {
                id: filterRow
                width: parent.width
                spacing: 8
                readonly property var labels: [UiTexts.downloadsFilterAll, UiTexts.downloadsFilterActive,
                    UiTexts.downloadsFilterCompleted, UiTexts.downloadsFilterStopped]
                Repeater {
                    model: filterRow.labels
                    // A button of the focus chain: the arrows and Tab reach it, Enter and Space choose it.
                    delegate: TvButton {
                        id: filterButton
                        objectName: "filterButton"
                        required property int index
                        required property string modelData
                        readonly property bool selected: screenState.filter === index
                        width: (filterRow.width - 3 * filterRow.spacing) / 4
                        height: 44
                        Accessible.name: filterButton.modelData
                        onClicked: screenState.filter = filterButton.index
                        Rectangle {
                            anchors.fill: parent
                            radius: AppTheme.radiusCompact
                            color: filterButton.selected ? AppTheme.accent : AppTheme.white06
                            border.width: filterButton.keyboardFocus ? 2 : 0
                            border.color: filterButton.selected ? AppTheme.onSurface : AppTheme.accent
                        }
                        Text {
                            anchors.centerIn: parent
                            text: filterButton.modelData
                            textFormat: Text.PlainText
                            color: filterButton.selected ? AppTheme.black : AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                            font.bold: filterButton.selected
                        }
                    }
                }
            }

            // Nothing listed.
            Rectangle {
                objectName: "emptyState"
                visible: screenState.listEmpty
                width: parent.width
                height: Math.max(290, Math.min(600, page.height - 380))
                radius: AppTheme.radiusCard
                color: AppTheme.white03
                Column {
                    anchors.centerIn: parent
                    spacing: 12
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72
                        height: 72
                        radius: 36
                        color: AppTheme.accent15
                        DownloadGlyph {
                            anchors.centerIn: parent
                            size: 30
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: UiTexts.downloadsEmptyTitle
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontTitle
                        font.bold: true
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: UiTexts.downloadsEmptyHint
                        textFormat: Text.PlainText
                        color: AppTheme.white60
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBody
                    }
                }
            }

            Repeater {
                id: cards
                model: screenState.tasks
                // A card that leaves with the focus (deleted, or filtered out by its new status)
                // hands it to the same button of the card now in its place, or to the filters.
                onItemRemoved: (index, item) => {
                    const held = item.focusedButton()
                    if (held)
                        Qt.callLater(page._focusAfterRemoval, index, !held.keyboardFocus)
                }
                delegate: DownloadTaskCard {
                    width: column.width
                    onPauseRequested: screenState.pause(taskId)
                    onResumeRequested: screenState.resume(taskId)
                    onRestartRequested: screenState.restart(taskId)
                    onOpenFileRequested: screenState.openFile(taskId)
                    onShowInFolderRequested: screenState.showInFolder(taskId)
                    onRemoveRequested: removeDialog.ask(taskId, title)
                }
            }
        }
    }

    // "Delete?" with the task's title; only the delete button goes on.
    Popup {
        id: removeDialog
        objectName: "removeDialog"
        focus: true
        property string taskId
        property string taskTitle
        function ask(id, title) {
            taskId = id
            taskTitle = title
            open()
        }
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        background: null
        contentItem: TvDialogCard {
            PopupBackKeys { popup: removeDialog }
            width: 380
            Text {
                width: parent.width
                text: UiTexts.downloadRemoveTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false // a right edge, not a mirrored left one
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitle
                font.bold: true
            }
            Item { width: 1; height: 10 }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: UiTexts.downloadRemoveTextPrefix + BidiText.isolate(removeDialog.taskTitle) + UiTexts.downloadRemoveTextSuffix
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false // a right edge, not a mirrored left one
                color: AppTheme.white80
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
            }
            Item { width: 1; height: 16 }
            Row {
                spacing: 10
                TvDialogButton {
                    objectName: "cancelRemove"
                    width: 120
                    label: UiTexts.downloadCancel
                    onClicked: removeDialog.close()
                    // The keys start on the harmless answer, so the arrows and Enter work at once.
                    readonly property bool asked: removeDialog.opened
                    onAskedChanged: if (asked) forceActiveFocus()
                }
                TvDialogButton {
                    objectName: "confirmRemove"
                    width: 120
                    label: UiTexts.downloadRemove
                    onClicked: {
                        removeDialog.close()
                        screenState.removeTask(removeDialog.taskId)
                    }
                }
            }
        }
    }

    // The folder path, written left to right; "save" hands back the trimmed text.
    Popup {
        id: folderDialog
        objectName: "folderDialog"
        focus: true
        function openWith(text) {
            field.text = text
            open()
        }
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        background: null
        onOpened: field.forceActiveFocus()
        contentItem: TvDialogCard {
            PopupBackKeys { popup: folderDialog }
            width: 460
            Text {
                width: parent.width
                text: UiTexts.downloadFolderDialogTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false // a right edge, not a mirrored left one
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitle
                font.bold: true
            }
            Item { width: 1; height: 12 }
            Text {
                width: parent.width
                text: UiTexts.downloadFolderField
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false // a right edge, not a mirrored left one
                color: AppTheme.white60
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
            TextField {
                id: field
                objectName: "folderField"
                width: parent.width
                LayoutMirroring.enabled: false
                horizontalAlignment: TextInput.AlignLeft
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                background: Rectangle {
                    radius: AppTheme.radiusSmall
                    color: AppTheme.white06
                    border.color: field.activeFocus ? page.accent : AppTheme.white15
                }
                onAccepted: saveButton.clicked()
            }
            Item { width: 1; height: 16 }
            Row {
                spacing: 10
                TvDialogButton {
                    width: 120
                    label: UiTexts.downloadCancel
                    onClicked: folderDialog.close()
                }
                TvDialogButton {
                    id: saveButton
                    objectName: "saveFolder"
                    width: 120
                    label: UiTexts.downloadFolderSave
                    onClicked: {
                        folderDialog.close()
                        screenState.changeDirectory(field.text)
                    }
                }
            }
        }
    }
}
