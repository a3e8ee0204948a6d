import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The header's live search. A chosen poster closes the dialog, then opens its title page.
// The content is mirrored: anchors name the start side as left.
Popup {
    id: dialog
    objectName: "searchDialog"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(760, parent ? parent.width - 32 : 760)
    height: Math.min(620, parent ? parent.height - 32 : 620)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    Overlay.modal: Rectangle { color: AppTheme.black54 }
    background: Rectangle { radius: AppTheme.radiusCard; color: AppTheme.surface }

    onOpened: field.forceActiveFocus(Qt.PopupFocusReason)
    onClosed: search.close()

    DesktopSearchDialogState {
        id: search
    }

    contentItem: Item {
        objectName: "searchDialogContent"
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        PopupBackKeys { popup: dialog }

        Item {
            id: header
            x: 20
            y: 16
            width: parent.width - 40
            height: 40
            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: UiTexts.searchDialogTitle
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            RoundButton {
                objectName: "searchClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                focusPolicy: Qt.NoFocus
                background: Rectangle { radius: AppTheme.radiusLargeWide; color: (parent.hovered ? AppTheme.white18 : AppTheme.white10) }
                contentItem: SvgIcon { asset: "assets/icons/ic_close.svg"; size: 18; color: AppTheme.onSurface }
                onClicked: dialog.close()
            }
        }

        Rectangle {
            id: fieldBox
            x: 20
            anchors.top: header.bottom
            anchors.topMargin: 8
            width: parent.width - 40
            height: 48
            radius: AppTheme.radiusCompact
            color: AppTheme.white06
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? AppTheme.accent : AppTheme.white12

            SvgIcon {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/icons/ic_header_search.svg"
                size: 20
                color: AppTheme.white70
            }
            TextField {
                id: field
                objectName: "searchField"
                anchors.left: searchIcon.right
                anchors.right: clear.visible ? clear.left : parent.right
                anchors.margins: 6
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: TextInput.AlignLeft
                placeholderText: UiTexts.searchDialogHint
                placeholderTextColor: AppTheme.white45
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitle
                inputMethodHints: Qt.ImhNoPredictiveText
                background: null
                onTextEdited: search.edited(text)
                onAccepted: search.edited(text, true)
                // Down goes to the first result, at the start of the grid's first row (the one
                // nearest the field's middle would be the second or third).
                Keys.onDownPressed: (event) => {
                    const first = results.item ? results.item.firstCell() : null
                    if (first) {
                        first.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    } else {
                        event.accepted = TvFocus.moveFocus(field, Qt.Key_Down)
                    }
                }
            }
            ToolButton {
                id: clear
                objectName: "searchClear"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                visible: field.text.length > 0
                focusPolicy: Qt.NoFocus
                ToolTip.visible: hovered
                ToolTip.text: UiTexts.searchClear
                contentItem: SvgIcon { asset: "assets/icons/ic_close.svg"; size: 16; color: AppTheme.onSurface }
                background: null
                onClicked: {
                    field.clear()
                    search.edited("")
                    field.forceActiveFocus()
                }
            }
        }

        Item {
            id: body
            objectName: "searchBody"
            x: 20
            anchors.top: fieldBox.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: parent.width - 40

            LoadingSpinner {
                anchors.centerIn: parent
                visible: search.body === DesktopSearchDialogState.Loading
                width: 36
                height: 36
            }
            Column {
                anchors.centerIn: parent
                spacing: 10
                visible: search.body === DesktopSearchDialogState.Failed
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: UiTexts.searchFailed
                    textFormat: Text.PlainText
                    color: AppTheme.white80
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBodyLarge
                }
                ToolButton {
                    objectName: "searchRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    focusPolicy: Qt.NoFocus
                    contentItem: Row {
                        spacing: 6
                        SvgIcon { asset: "assets/icons/ic_refresh.svg"; size: 18; color: AppTheme.accent }
                        Text {
                            text: UiTexts.retryAgain
                            textFormat: Text.PlainText
                            color: AppTheme.accent
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBodyLarge
                        }
                    }
                    background: null
                    onClicked: search.edited(field.text, true)
                }
            }
            Text {
                objectName: "searchMessage"
                anchors.centerIn: parent
                visible: search.body === DesktopSearchDialogState.NoResults
                         || search.body === DesktopSearchDialogState.Hint
                text: search.body === DesktopSearchDialogState.NoResults ? UiTexts.searchNoResults
                                                                         : UiTexts.searchMinLength
                textFormat: Text.PlainText
                color: AppTheme.white70
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBodyLarge
            }
            // A new query gets a fresh grid at the top.
            Loader {
                id: results
                anchors.fill: parent
                visible: search.body === DesktopSearchDialogState.Results
                active: visible
                property string identity: search.query
                onIdentityChanged: if (active) { active = false; active = Qt.binding(() => visible) }
                sourceComponent: TvPosterGrid {
                    items: search.results
                    crossAxisCount: search.columnsFor(body.width)
                    onChosen: () => dialog.close()
                }
            }
        }
    }
}
