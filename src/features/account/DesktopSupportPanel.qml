import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The support desk: the ticket list beside the selected ticket's conversation and reply box.
Column {
    id: panel
    objectName: "supportPanel"
    readonly property alias state: support
    readonly property var selected: support.selected
    spacing: 29
    topPadding: 22

    DesktopSupportPanelState { id: support }

    component Pill: Rectangle {
        property alias text: pillText.text
        width: pillText.implicitWidth + 22
        height: 28
        radius: AppTheme.radiusSheet
        color: AppTheme.accountFill11
        border.color: AppTheme.accountOutline
        Text {
            id: pillText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
            font.bold: true
        }
    }

    DataPageButton {
        objectName: "ticketNew"
        anchors.left: parent.left // the right edge, mirrored
        filled: true
        iconAsset: "assets/icons/ic_panel_support.svg"
        text: UiTexts.ticketNew
        onClicked: newTicket.openFresh()
    }

    Row {
        width: parent.width
        height: 550
        spacing: 16
        layoutDirection: Qt.LeftToRight
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: false

        // ticket list
        Rectangle {
            width: 360
            height: parent.height
            radius: AppTheme.radiusColumn
            color: AppTheme.accountFill7
            border.color: AppTheme.accountBorder18
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
            Row {
                id: listHeader
                x: 16
                y: 16
                spacing: 10
                Text {
                    text: UiTexts.ticketsHeading
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontHeading
                    font.weight: Font.ExtraBold
                }
                Pill { text: support.tickets.length + UiTexts.ticketsCountSuffix }
            }
            Item {
                x: 14
                y: listHeader.y + listHeader.height + 14
                width: parent.width - 28
                height: parent.height - y - 14
                LoadingSpinner { anchors.centerIn: parent; visible: support.loading; width: 32; height: 32 }
                DataPageRetryButton {
                    anchors.centerIn: parent
                    visible: !support.loading && support.loadFailed
                    text: UiTexts.accountRetry
                    onClicked: support.loadTickets(false)
                }
                Text {
                    anchors.centerIn: parent
                    visible: !support.loading && !support.loadFailed && support.tickets.length === 0
                    text: UiTexts.ticketsEmpty
                    textFormat: Text.PlainText
                    color: AppTheme.textMuted
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBody
                }
                ListView {
                    id: ticketList
                    anchors.fill: parent
                    visible: !support.loading && !support.loadFailed && support.tickets.length > 0
                    clip: true
                    spacing: 10
                    model: support.tickets
                    // The model is rebuilt on every change: the view's current item, which takes
                    // the view's focus, follows the selection, so a card pressed by the keyboard
                    // keeps the focus.
                    currentIndex: {
                        for (let i = 0; i < support.tickets.length; ++i)
                            if (support.tickets[i].selected)
                                return i
                        return -1
                    }
                    delegate: AbstractButton {
                        id: card
                        required property var modelData
                        objectName: "ticketCard-" + modelData.id
                        width: ListView.view.width
                        height: 126
                        focusPolicy: Qt.StrongFocus
                        onClicked: support.selectTicket(modelData.id)
                        FocusRing { targetRadius: AppTheme.radiusTile }
                        background: Rectangle {
                            radius: AppTheme.radiusTile
                            color: AppTheme.accountFill9
                            border.color: card.modelData.selected ? AppTheme.accountBorderAmber33 : AppTheme.accountOutline
                        }
                        contentItem: Column {
                            padding: 14
                            spacing: 10
                            Item {
                                width: card.width - 28
                                height: 28
                                // mirrored anchors: the pill stands at the right, the date at the left
                                Pill { anchors.left: parent.left; text: card.modelData.statusLabel }
                                Text {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: card.modelData.dateText
                                    textFormat: Text.PlainText
                                    color: AppTheme.textMuted
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: AppTheme.fontSmall
                                }
                            }
                            // Explicit start alignment: a Latin subject would follow its own
                            // script to the left.
                            Text {
                                objectName: "ticketCardSubject"
                                width: card.width - 28
                                horizontalAlignment: Text.AlignLeft
                                text: card.modelData.subject
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.onSurface
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontSubtitle
                                font.weight: Font.ExtraBold
                            }
                            Text {
                                objectName: "ticketCardIdLine"
                                width: card.width - 28
                                horizontalAlignment: Text.AlignLeft
                                text: card.modelData.cardIdLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.accountText72
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontSmall
                            }
                        }
                    }
                }
            }
        }

        // conversation
        Rectangle {
            objectName: "ticketConversation"
            width: parent.width - 360 - 16
            height: parent.height
            radius: AppTheme.radiusColumn
            color: AppTheme.accountFill7
            border.color: AppTheme.accountBorder18
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true

            Text {
                anchors.centerIn: parent
                width: parent.width - 40
                visible: !support.hasSelected
                text: UiTexts.ticketsNoSelection
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppTheme.textMuted
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
            }
            Column {
                id: conversationHead
                visible: support.hasSelected
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 10
                    // A long subject is cut, so the pills stay in the panel and nothing runs
                    // over the list beside it.
                    Text {
                        objectName: "ticketSubjectHeading"
                        width: Math.min(implicitWidth, parent.width - statusPill.width - categoryPill.width - 20)
                        text: panel.selected.subject || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontHeading
                        font.weight: Font.ExtraBold
                    }
                    Pill { id: statusPill; objectName: "ticketStatusPill"; text: panel.selected.statusLabel || "" }
                    Pill { id: categoryPill; objectName: "ticketCategoryPill"; text: panel.selected.categoryLabel || "" }
                }
                // As wide as its words, at the start edge: the full id shows over them, not
                // over the empty rest of the row.
                Text {
                    objectName: "ticketNumberLine"
                    anchors.left: parent.left
                    width: Math.min(implicitWidth, parent.width)
                    text: panel.selected.numberLine || ""
                    textFormat: Text.PlainText
                    color: AppTheme.textMuted
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                    HoverHandler { id: idHover }
                    ToolTip.visible: idHover.hovered
                    ToolTip.text: panel.selected.id || ""
                }
            }
            LoadingSpinner {
                anchors.centerIn: parent
                visible: support.hasSelected && support.loadingConversation
                width: 32
                height: 32
            }
            ListView {
                id: messages
                visible: support.hasSelected && !support.loadingConversation
                x: 18
                y: conversationHead.y + conversationHead.height + 14
                width: parent.width - 36
                height: parent.height - y - footer.height - 30
                clip: true
                spacing: 10
                model: support.hasSelected
                       ? [{ message: panel.selected.message, fromUser: true, dateText: panel.selected.dateText }]
                         .concat(panel.selected.replies)
                       : []
                delegate: Item {
                    id: bubbleRow
                    required property var modelData
                    width: ListView.view.width
                    height: bubble.height
                    Rectangle {
                        id: bubble
                        objectName: "ticketBubble"
                        // anchors are mirrored: left is the right edge
                        anchors.left: bubbleRow.modelData.fromUser ? parent.left : undefined
                        anchors.right: bubbleRow.modelData.fromUser ? undefined : parent.right
                        // As wide as the longer of its two lines: a short message would cut the date.
                        width: Math.min(420, Math.max(bubbleText.implicitWidth, bubbleDate.implicitWidth) + 28)
                        height: bubbleColumn.implicitHeight + 20
                        radius: AppTheme.radiusLarge
                        color: bubbleRow.modelData.fromUser ? AppTheme.accountFillAmber10 : AppTheme.accountFill13
                        border.color: bubbleRow.modelData.fromUser ? AppTheme.accountBorderAmber26 : AppTheme.accountOutline
                        Column {
                            id: bubbleColumn
                            x: 14
                            y: 10
                            width: bubble.width - 28
                            spacing: 4
                            Text {
                                id: bubbleText
                                width: parent.width
                                horizontalAlignment: Text.AlignLeft // mirrored: from the right
                                text: bubbleRow.modelData.message
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.onSurface
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontBody
                            }
                            Text {
                                id: bubbleDate
                                objectName: "ticketBubbleDate"
                                visible: bubbleRow.modelData.dateText !== ""
                                text: bubbleRow.modelData.dateText
                                textFormat: Text.PlainText
                                color: AppTheme.accountText58
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontTiny
                            }
                        }
                    }
                }
            }
            Item {
                id: footer
                visible: support.hasSelected
                x: 18
                width: parent.width - 36
                height: 70
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 18
                Row {
                    visible: panel.selected.open === true
                    anchors.fill: parent
                    spacing: 12
                    layoutDirection: Qt.LeftToRight
                    LayoutMirroring.enabled: false
                    DataPageButton {
                        id: sendButton
                        objectName: "ticketReplySend"
                        anchors.verticalCenter: parent.verticalCenter
                        filled: true
                        enabled: !support.sending
                        text: UiTexts.ticketReplySend
                        onClicked: support.sendReply()
                        LoadingSpinner {
                            anchors.centerIn: parent
                            visible: support.sending
                            width: 17
                            height: 17
                            color: AppTheme.black
                        }
                    }
                    DataPageTextArea {
                        objectName: "ticketReply"
                        width: parent.width - sendButton.width - 12
                        height: 70
                        placeholderText: UiTexts.ticketReplyHint
                        // Right-aligned whatever the script (an explicit alignment follows the mirror).
                        textArea.horizontalAlignment: textArea.LayoutMirroring.enabled ? Text.AlignLeft : Text.AlignRight
                        text: support.replyText
                        textArea.onTextChanged: if (textArea.text !== support.replyText) support.replyText = textArea.text
                    }
                }
                Text {
                    visible: panel.selected.open === false
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: UiTexts.ticketClosedNote
                    textFormat: Text.PlainText
                    color: AppTheme.textMuted
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontNote
                }
            }
        }
    }

    DataPageDialog {
        id: newTicket
        objectName: "ticketDialog"
        cardWidth: 900
        firstField: subject
        property string category: "technical"
        function openFresh() {
            subject.text = ""
            message.text = ""
            category = "technical"
            open()
        }
        DataPageButton {
            objectName: "ticketDialogClose"
            anchors.right: parent.right
            iconAsset: "assets/icons/ic_close.svg"
            onClicked: newTicket.close()
        }
        DataPageTextField { id: subject; objectName: "ticketSubject"; width: parent.width; placeholderText: UiTexts.ticketSubjectHint }
        Text {
            objectName: "ticketDepartmentLabel"
            width: parent.width // at the right edge: a column does not mirror its children
            text: UiTexts.ticketDepartment
            textFormat: Text.PlainText
            color: AppTheme.textSoft
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }
        Row {
            id: departments
            width: parent.width
            spacing: 10
            Repeater {
                model: support.categories
                delegate: AbstractButton {
                    id: dept
                    required property var modelData
                    objectName: "ticketCategory-" + modelData.key
                    width: (departments.width - 20) / 3
                    height: 45
                    focusPolicy: Qt.StrongFocus
                    onClicked: newTicket.category = modelData.key
                    FocusRing { targetRadius: AppTheme.radiusControl }
                    background: Rectangle {
                        radius: AppTheme.radiusControl
                        color: newTicket.category === dept.modelData.key ? AppTheme.accountFillAmber10 : AppTheme.accountFill9
                        border.color: newTicket.category === dept.modelData.key ? AppTheme.accent : AppTheme.accountOutline
                    }
                    contentItem: Text {
                        text: dept.modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBody
                    }
                }
            }
        }
        DataPageTextArea { id: message; width: parent.width; implicitHeight: 180; placeholderText: UiTexts.ticketMessageHint }
        Row {
            objectName: "ticketDialogActions"
            spacing: 10
            anchors.left: parent.left // mirrored: the right edge
            DataPageButton {
                objectName: "ticketSubmit"
                filled: true
                iconAsset: "assets/icons/ic_panel_support.svg"
                text: UiTexts.ticketSubmit
                onClicked: if (support.submitTicket(subject.text, message.text, newTicket.category)) newTicket.close()
            }
            DataPageButton { text: UiTexts.dialogCancel; onClicked: newTicket.close() }
        }
    }
}
