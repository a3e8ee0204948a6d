import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account's own lists: the lists panel beside the selected list's works, and the dialogs
// that create, edit, delete and fill lists.
Column {
    id: lists
    readonly property alias pageState: listsState
    readonly property var selected: pageState.selectedList
    spacing: 18

    function openCreate() { createDialog.openFresh() }

    AccountListsPageState { id: listsState }

    Row {
        width: parent.width
        spacing: 12
        DataPageButton {
            objectName: "listsCreate"
            filled: true
            iconAsset: "assets/icons/ic_list_collection.svg"
            text: UiTexts.listsCreateNew
            onClicked: lists.openCreate()
        }
        DataPageButton {
            objectName: "listsArchiveView"
            iconAsset: lists.pageState.showArchived ? "assets/icons/ic_panel_lists.svg" : "assets/icons/ic_list_archive.svg"
            text: lists.pageState.showArchived ? UiTexts.listsShowActive : UiTexts.listsShowArchived
            onClicked: lists.pageState.toggleArchivedLists()
        }
    }

    Row {
        width: parent.width
        height: 548
        spacing: 28
        layoutDirection: Qt.LeftToRight
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: false

        // the lists panel
        Rectangle {
            width: 360
            height: parent.height
            radius: AppTheme.radiusSheet
            color: AppTheme.accountFill7
            border.color: AppTheme.accountBorder18
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Row {
                id: header
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Text {
                    width: parent.width - badge.width - 10
                    text: lists.pageState.showArchived ? UiTexts.listsHeadingArchived : UiTexts.listsHeadingActive
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontTitle
                    font.bold: true
                }
                Rectangle {
                    id: badge
                    width: badgeText.implicitWidth + 20
                    height: 28
                    radius: AppTheme.radiusCard
                    color: AppTheme.accountFill14
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: lists.pageState.lists.length + UiTexts.listsCountSuffix
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontSmall
                        font.bold: true
                    }
                }
            }
            Item {
                x: 16
                y: header.y + header.height + 16
                width: parent.width - 32
                height: parent.height - y - 16

                LoadingSpinner {
                    anchors.centerIn: parent
                    visible: lists.pageState.loading
                    width: 32
                    height: 32
                }
                DataPageRetryButton {
                    anchors.centerIn: parent
                    visible: !lists.pageState.loading && lists.pageState.error !== ""
                    text: UiTexts.accountRetry
                    onClicked: lists.pageState.load()
                }
                Item {
                    anchors.fill: parent
                    visible: !lists.pageState.loading && lists.pageState.error === "" && lists.pageState.lists.length === 0
                    DashedRoundBorder { anchors.fill: parent; color: AppTheme.accountFill23; radius: AppTheme.radiusLargeWide }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 40
                        spacing: 14
                        Text {
                            objectName: "listsEmpty"
                            width: parent.width
                            text: lists.pageState.showArchived ? UiTexts.listsEmptyArchived : UiTexts.listsEmptyActive
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            color: AppTheme.accountText72
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                        DataPageButton {
                            anchors.horizontalCenter: parent.horizontalCenter
                            filled: true
                            iconAsset: "assets/icons/ic_list_collection.svg"
                            text: UiTexts.listsCreateNew
                            onClicked: lists.openCreate()
                        }
                    }
                }
                ListView {
                    id: listTiles
                    anchors.fill: parent
                    visible: !lists.pageState.loading && lists.pageState.error === "" && lists.pageState.lists.length > 0
                    clip: true
                    spacing: 8
                    model: lists.pageState.lists
                    // The current item, which takes the view's focus, follows the selection
                    // through the model's rebuilds.
                    currentIndex: {
                        for (let i = 0; i < lists.pageState.lists.length; ++i)
                            if (lists.pageState.lists[i].selected)
                                return i
                        return -1
                    }
                    delegate: AbstractButton {
                        id: tile
                        required property var modelData
                        objectName: "listTile-" + modelData.id
                        width: ListView.view.width
                        height: 64
                        focusPolicy: Qt.StrongFocus
                        onClicked: lists.pageState.selectList(modelData.id)
                        FocusRing { targetRadius: AppTheme.radiusCard }
                        background: Rectangle {
                            radius: AppTheme.radiusCard
                            color: tile.modelData.selected ? AppTheme.accountFillAmber7 : AppTheme.accountFill9
                            border.color: tile.modelData.selected ? AppTheme.accent : AppTheme.accountOutline
                        }
                        contentItem: Column {
                            leftPadding: 14
                            rightPadding: 14
                            topPadding: 10
                            spacing: 4
                            // Both lines at the start edge (mirrored to the right), a Latin
                            // title too: a Column places its children by x.
                            Text {
                                objectName: "listTileText"
                                width: tile.width - 28
                                horizontalAlignment: Text.AlignLeft
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.onSurface
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontBodyLarge
                                font.bold: true
                            }
                            Text {
                                objectName: "listTileText"
                                width: tile.width - 28
                                horizontalAlignment: Text.AlignLeft
                                text: tile.modelData.typeLabel
                                textFormat: Text.PlainText
                                color: AppTheme.textMuted
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontSmall
                            }
                        }
                    }
                }
            }
        }

        // the details area
        Item {
            width: parent.width - 360 - 28
            height: parent.height
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Item {
                anchors.centerIn: parent
                width: 450
                height: 220
                visible: !lists.pageState.hasSelectedList
                DashedRoundBorder { anchors.fill: parent; color: AppTheme.accountBorder18Alt; radius: AppTheme.radiusSheet }
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 16
                    Text {
                        width: parent.width
                        text: UiTexts.listsNoSelection
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: AppTheme.accountText72
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBody
                    }
                    DataPageButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        filled: true
                        iconAsset: "assets/icons/ic_list_collection.svg"
                        text: UiTexts.listsCreateNew
                        onClicked: lists.openCreate()
                    }
                }
            }
            LoadingSpinner {
                anchors.centerIn: parent
                visible: lists.pageState.hasSelectedList && lists.pageState.loadingDetail
                width: 32
                height: 32
            }
            Rectangle {
                objectName: "listDetails"
                anchors.centerIn: parent
                width: Math.min(parent.width, 600)
                height: Math.min(parent.height, Math.max(360, details.implicitHeight + 40))
                visible: lists.pageState.hasSelectedList && !lists.pageState.loadingDetail
                radius: AppTheme.radiusSheet
                color: AppTheme.accountFill7
                border.color: AppTheme.accountBorder18
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 20
                    contentHeight: details.implicitHeight
                    clip: true
                    Column {
                        id: details
                        width: parent.width
                        spacing: 12
                        Text {
                            width: parent.width
                            text: lists.selected.title || ""
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontHeadline
                            font.bold: true
                        }
                        Text {
                            width: parent.width
                            visible: (lists.selected.description || "") !== ""
                            text: lists.selected.description || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.accountText72
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontNote
                        }
                        // Aligned to the end (the left); the add button below to the right.
                        Flow {
                            id: listActions
                            objectName: "listActions"
                            width: Math.min(parent.width, listEdit.implicitWidth + listArchive.implicitWidth
                                                          + listDelete.implicitWidth + 2 * spacing)
                            spacing: 8
                            DataPageButton {
                                id: listEdit
                                objectName: "listEdit"
                                iconAsset: "assets/icons/ic_panel_edit_profile.svg"
                                text: UiTexts.listEdit
                                onClicked: editDialog.openFor(lists.selected)
                            }
                            DataPageButton {
                                id: listArchive
                                objectName: "listArchive"
                                iconAsset: lists.selected.archived ? "assets/icons/ic_list_unarchive.svg"
                                                                   : "assets/icons/ic_list_archive.svg"
                                text: lists.selected.archived ? UiTexts.listRestore : UiTexts.listArchive
                                onClicked: lists.pageState.archiveSelectedList()
                            }
                            DataPageButton {
                                id: listDelete
                                objectName: "listDelete"
                                iconAsset: "assets/icons/ic_delete.svg"
                                text: UiTexts.listDelete
                                onClicked: {
                                    deleteDialog.question = lists.pageState.deleteQuestion()
                                    deleteDialog.open()
                                }
                            }
                        }
                        DataPageButton {
                            objectName: "listAddWork"
                            x: parent.width - width // a column does not mirror its children
                            filled: true
                            iconAsset: "assets/icons/ic_plus.svg"
                            text: UiTexts.listAddWork
                            onClicked: addDialog.openFresh()
                        }
                        Text {
                            width: parent.width
                            visible: lists.pageState.selectedItems.length === 0
                            topPadding: 30
                            text: UiTexts.listNoWorks
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            color: AppTheme.textMuted
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                        Column {
                            width: parent.width
                            spacing: 9
                            Repeater {
                                model: lists.pageState.selectedItems
                                delegate: Rectangle {
                                    id: work
                                    required property var modelData
                                    objectName: "listWork"
                                    width: parent.width
                                    height: 50
                                    radius: AppTheme.radiusControl
                                    color: AppTheme.accountFill9
                                    border.color: AppTheme.accountBorder18
                                    // The title at the start edge (mirrored to the right), a Latin
                                    // one too; the remove button at the end.
                                    Text {
                                        objectName: "listWorkTitle"
                                        anchors.left: parent.left
                                        anchors.leftMargin: 14
                                        width: parent.width - 70
                                        anchors.verticalCenter: parent.verticalCenter
                                        horizontalAlignment: Text.AlignLeft
                                        text: work.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: AppTheme.onSurface
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: AppTheme.fontBody
                                    }
                                    DataPageButton {
                                        anchors.right: parent.right
                                        anchors.rightMargin: 8
                                        anchors.verticalCenter: parent.verticalCenter
                                        objectName: "listRemoveWork"
                                        implicitHeight: 34
                                        iconAsset: "assets/icons/ic_close.svg"
                                        ToolTip.visible: hovered
                                        ToolTip.text: UiTexts.listRemoveWorkTip
                                        onClicked: {
                                            removeDialog.workId = work.modelData.id
                                            removeDialog.open()
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- dialogs ----

    component TypeTile: TvButton {
        id: typeTile
        property string text
        property bool chosen: false
        height: 50
        focusRing: true
        ringRadius: AppTheme.radiusControl
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.radiusControl
            color: typeTile.chosen ? AppTheme.accountFillAmber7 : AppTheme.accountFill9
            border.color: typeTile.chosen ? AppTheme.accent : AppTheme.accountOutline
        }
        Text {
            anchors.fill: parent
            text: typeTile.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: typeTile.chosen ? AppTheme.onSurface : AppTheme.textSoft
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
            font.bold: typeTile.chosen
        }
    }

    DataPageDialog {
        id: createDialog
        objectName: "listCreateDialog"
        cardWidth: 860
        shade: AppTheme.black80
        firstField: newTitle
        property string type: "movies"
        function openFresh() {
            newTitle.text = ""
            newDescription.text = ""
            type = "movies"
            open()
        }
        DataPageButton {
            objectName: "listCreateClose"
            anchors.right: parent.right
            iconAsset: "assets/icons/ic_close.svg"
            onClicked: createDialog.close()
        }
        DataPageTextField { id: newTitle; objectName: "listNewTitle"; width: parent.width; placeholderText: UiTexts.listTitleHint }
        DataPageTextArea { id: newDescription; width: parent.width; implicitHeight: 96; placeholderText: UiTexts.listDescriptionHint }
        Text {
            objectName: "listTypeLabel"
            width: parent.width // at the right edge: a column does not mirror its children
            text: UiTexts.listTypeLabel
            textFormat: Text.PlainText
            color: AppTheme.textSoft
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }
        Row {
            width: parent.width
            spacing: 10
            TypeTile {
                objectName: "listType-movies"
                width: (parent.width - 10) / 2
                text: UiTexts.listTypeMovies
                chosen: createDialog.type === "movies"
                onClicked: createDialog.type = "movies"
            }
            TypeTile {
                objectName: "listType-series"
                width: (parent.width - 10) / 2
                text: UiTexts.listTypeSeries
                chosen: createDialog.type === "series"
                onClicked: createDialog.type = "series"
            }
        }
        // Left to right whatever the direction: "ساخت لیست", then "انصراف", at the right edge.
        Row {
            objectName: "listCreateActions"
            spacing: 10
            anchors.right: parent.right
            LayoutMirroring.enabled: false
            layoutDirection: Qt.LeftToRight
            DataPageButton {
                objectName: "listCreateConfirm"
                filled: true
                iconAsset: "assets/icons/ic_list_collection.svg"
                text: UiTexts.listCreate
                onClicked: {
                    if (newTitle.text.trim() === "")
                        return
                    createDialog.close()
                    lists.pageState.createList(newTitle.text, newDescription.text, createDialog.type)
                }
            }
            DataPageButton { objectName: "listCreateCancel"; text: UiTexts.dialogCancel; onClicked: createDialog.close() }
        }
    }

    DataPageDialog {
        id: editDialog
        objectName: "listEditDialog"
        firstField: editTitle
        property string type: ""
        function openFor(list) {
            editTitle.text = list.title
            editDescription.text = list.description
            type = list.type
            open()
        }
        Text {
            width: parent.width // at the right edge: a column does not mirror its children
            text: UiTexts.listEditTitle
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTitle
            font.bold: true
        }
        DataPageTextField { id: editTitle; objectName: "listEditTitle"; width: parent.width; placeholderText: UiTexts.listTitleHint }
        DataPageTextArea { id: editDescription; width: parent.width; implicitHeight: 80; placeholderText: UiTexts.listDescriptionHint }
        FieldComboBox {
            objectName: "listEditType"
            width: parent.width
            textRole: "label"
            valueRole: "value"
            model: [{ label: UiTexts.listTypeMovies, value: "movies" },
                    { label: UiTexts.listTypeSeries, value: "series" }]
            currentIndex: editDialog.type === "series" ? 1 : (editDialog.type === "movies" ? 0 : -1)
            onActivated: editDialog.type = currentValue
        }
        Row {
            spacing: 10
            anchors.left: parent.left
            layoutDirection: Qt.RightToLeft
            DataPageButton { text: UiTexts.dialogCancel; onClicked: editDialog.close() }
            DataPageButton {
                filled: true
                text: UiTexts.listSave
                onClicked: {
                    editDialog.close()
                    lists.pageState.editSelectedList(editTitle.text, editDescription.text, editDialog.type)
                }
            }
        }
    }

    DataPageDialog {
        id: addDialog
        objectName: "listAddWorkDialog"
        firstField: workId
        function openFresh() { workId.text = ""; open() }
        Text {
            width: parent.width
            text: UiTexts.listAddWorkTitle
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTitle
            font.bold: true
        }
        DataPageTextField {
            id: workId
            objectName: "listWorkId"
            width: parent.width
            placeholderText: UiTexts.listWorkIdHint
            inputMethodHints: Qt.ImhDigitsOnly
        }
        Row {
            spacing: 10
            anchors.left: parent.left
            layoutDirection: Qt.RightToLeft
            DataPageButton { text: UiTexts.dialogCancel; onClicked: addDialog.close() }
            DataPageButton {
                filled: true
                text: UiTexts.listAddWorkConfirm
                onClicked: { addDialog.close(); lists.pageState.addListItem(workId.text) }
            }
        }
    }

    DataPageConfirmDialog {
        id: deleteDialog
        objectName: "listDeleteDialog"
        title: UiTexts.listDeleteTitle
        confirmText: UiTexts.listDelete
        onConfirmed: lists.pageState.deleteSelectedList()
    }
    DataPageConfirmDialog {
        id: removeDialog
        objectName: "listRemoveWorkDialog"
        property string workId
        title: UiTexts.listRemoveWorkTitle
        question: UiTexts.listRemoveWorkQuestion
        confirmText: UiTexts.listRemoveWorkConfirm
        onConfirmed: lists.pageState.removeListItem(workId)
    }
}
