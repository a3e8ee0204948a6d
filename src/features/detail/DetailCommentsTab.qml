import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The comments tab: the box and its send button, the sort choices, the comments page by page.
Column {
    id: tab
    objectName: "commentsTab"
    property DesktopDetailViewState wide
    property Flickable flickable
    width: parent ? parent.width : 0

    Connections {
        target: tab.wide
        function onCommentPosted() { box.text = "" }
        function onReplyStarted() {
            const y = box.mapToItem(tab.flickable.contentItem, 0, 0).y
            replyScroll.to = Math.max(0, Math.min(tab.flickable.contentHeight - tab.flickable.height, y - 40))
            replyScroll.restart()
            box.forceActiveFocus()
        }
    }
    NumberAnimation { id: replyScroll; target: tab.flickable; property: "contentY"; duration: 300; easing.type: Easing.OutCubic }

    TextArea {
        id: box
        objectName: "commentBox"
        width: parent.width
        height: 141
        placeholderText: UiTexts.commentHint
        // Right-aligned whatever the script (an explicit alignment follows the mirror).
        horizontalAlignment: LayoutMirroring.enabled ? Text.AlignLeft : Text.AlignRight
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        color: AppTheme.onSurface
        placeholderTextColor: AppTheme.detailPlaceholder
        font.pixelSize: AppTheme.fontBody
        background: Rectangle {
            radius: AppTheme.radiusCard
            color: AppTheme.detailFill8
            border.width: 1
            border.color: box.activeFocus ? AppTheme.accent : AppTheme.detailBorder19
        }
    }
    Item { width: 1; height: 15 }
    TvButton {
        objectName: "commentSend"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 150
        height: 40
        ensureVisible: true
        focusRing: true
        onClicked: tab.wide.sendComment(box.text)
        Rectangle { anchors.fill: parent; radius: AppTheme.radiusControl; color: AppTheme.accent }
        Text { anchors.centerIn: parent; text: UiTexts.commentSend; textFormat: Text.PlainText; color: AppTheme.detailOnAccent; font.pixelSize: AppTheme.fontBody; font.bold: true }
    }
    Text {
        objectName: "commentStatus"
        visible: tab.wide.commentStatus.length > 0
        topPadding: 8
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: tab.wide.commentStatus
        textFormat: Text.PlainText
        color: AppTheme.detailText77Alt
        font.pixelSize: AppTheme.fontNote
    }
    Item { width: 1; height: 34 }
    // The heading and the sort choices from the start edge; a rule fills the rest of the line.
    Item {
        objectName: "commentsHeader"
        width: parent.width
        height: headerRow.height
        Row {
            id: headerRow
            anchors.left: parent.left // the start side, mirrored to the right
            spacing: 12
            Text { text: UiTexts.commentsHeading; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "⇅"; color: AppTheme.textSubtle; font.pixelSize: AppTheme.fontBody }
            Text { anchors.verticalCenter: parent.verticalCenter; text: UiTexts.commentsSortLabel; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontBody; font.bold: true }
            Repeater {
                model: [["new", UiTexts.sortNewest], ["old", UiTexts.sortOldest], ["helpful", UiTexts.sortHelpful]]
                TvButton {
                    id: sortChoice
                    required property var modelData
                    objectName: "commentSort-" + modelData[0]
                    anchors.verticalCenter: parent.verticalCenter
                    width: sortLabel.implicitWidth + 8
                    height: sortLabel.implicitHeight + 8
                    ensureVisible: true
                    focusRing: true
                    ringRadius: AppTheme.radiusSmall
                    onClicked: tab.wide.setCommentSort(sortChoice.modelData[0])
                    Text {
                        id: sortLabel
                        anchors.centerIn: parent
                        text: sortChoice.modelData[1]
                        textFormat: Text.PlainText
                        color: tab.wide.commentSort === sortChoice.modelData[0] || sortChoice.highlighted ? AppTheme.accent : AppTheme.textSubtle
                        font.pixelSize: AppTheme.fontBody
                    }
                }
            }
        }
        Rectangle {
            objectName: "commentsRule"
            anchors.left: headerRow.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.verticalCenter: headerRow.verticalCenter
            height: 1
            color: AppTheme.detailFill19
        }
    }
    Item { width: 1; height: 14 }
    BusyIndicator {
        visible: tab.wide.commentsLoading && !tab.wide.commentsLoaded
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Repeater {
        model: tab.wide.comments
        Item {
            id: comment
            required property int index
            required property var modelData
            width: tab.width
            height: card.height + 10
            Rectangle {
                id: card
                y: 10
                width: parent.width
                height: content.height + 28
                radius: AppTheme.radiusControl
                color: AppTheme.detailFill8
                border.width: 1
                border.color: AppTheme.detailBorder19
                Column {
                    id: content
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 7
                    Item {
                        width: parent.width
                        height: 30
                        Text {
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: comment.modelData.author
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.bold: true
                            font.pixelSize: AppTheme.fontBody
                        }
                        TvButton {
                            id: reply
                            objectName: "commentReply"
                            anchors.right: parent.right
                            width: replyRow.implicitWidth + 20
                            height: 30
                            ensureVisible: true
                            onClicked: tab.wide.replyToComment(comment.index)
                            Rectangle {
                                anchors.fill: parent
                                radius: AppTheme.radiusSmall
                                color: "transparent"
                                border.width: reply.highlighted ? 2 : 1
                                border.color: reply.highlighted ? AppTheme.accent : AppTheme.detailBorder27
                            }
                            Row {
                                id: replyRow
                                anchors.centerIn: parent
                                spacing: 4
                                SvgIcon { asset: "assets/tv/ic_reply.svg"; size: 14; width: 14; height: 14; color: AppTheme.onSurface }
                                Text { text: UiTexts.commentReply; textFormat: Text.PlainText; color: AppTheme.onSurface; font.pixelSize: AppTheme.fontSmall }
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignLeft // the start side, mirrored to the right
                        text: comment.modelData.content
                        textFormat: Text.PlainText
                        color: AppTheme.detailText90
                        font.pixelSize: AppTheme.fontBody
                        wrapMode: Text.Wrap
                    }
                    Item {
                        width: parent.width
                        height: 26
                        Row {
                            LayoutMirroring.enabled: false
                            anchors.left: parent.left
                            spacing: 10
                            Repeater {
                                model: [["like", "assets/tv/ic_thumb_up.svg", comment.modelData.likes],
                                        ["dislike", "assets/tv/ic_thumb_down.svg", comment.modelData.dislikes]]
                                TvButton {
                                    id: commentVote
                                    required property var modelData
                                    objectName: "commentVote-" + modelData[0]
                                    width: voteRow.implicitWidth
                                    height: 26
                                    ensureVisible: true
                                    focusRing: true
                                    ringRadius: AppTheme.radiusSmall
                                    onClicked: tab.wide.rateComment(comment.index, commentVote.modelData[0])
                                    Row {
                                        id: voteRow
                                        anchors.verticalCenter: parent.verticalCenter
                                        leftPadding: 4
                                        rightPadding: 4
                                        spacing: 4
                                        SvgIcon {
                                            readonly property bool mine: comment.modelData.userVote === commentVote.modelData[0]
                                            asset: mine ? commentVote.modelData[1].replace(".svg", "_filled.svg") : commentVote.modelData[1]
                                            size: 16; width: 16; height: 16
                                            color: mine || commentVote.highlighted ? AppTheme.accent : AppTheme.onSurface
                                        }
                                        Text { text: String(commentVote.modelData[2]); color: AppTheme.onSurface; font.pixelSize: AppTheme.fontSmall }
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "commentDateLine"
                            anchors.left: parent.left
                            // Digits alone have no direction of their own: read from the right,
                            // the date first, then the time.
                            text: BidiText.isolateRtl(comment.modelData.date + "  " + comment.modelData.time)
                            textFormat: Text.PlainText
                            color: AppTheme.textSubtle
                            font.pixelSize: AppTheme.fontSmall
                        }
                    }
                }
            }
        }
    }
    Text {
        objectName: "commentsEmpty"
        visible: tab.wide.commentsLoaded && tab.wide.comments.length === 0 && !tab.wide.commentsLoading
        width: parent.width
        horizontalAlignment: Text.AlignLeft // the start side, mirrored to the right
        topPadding: 20
        bottomPadding: 20
        text: UiTexts.commentsEmpty
        textFormat: Text.PlainText
        color: AppTheme.detailText77Alt
        font.pixelSize: AppTheme.fontBody
    }
    Item { visible: tab.wide.hasMoreComments; width: 1; height: 8 }
    TvButton {
        id: more
        objectName: "commentsMore"
        visible: tab.wide.hasMoreComments
        anchors.horizontalCenter: parent.horizontalCenter
        width: moreLabel.implicitWidth + 16
        height: moreLabel.implicitHeight + 8
        ensureVisible: true
        focusRing: true
        ringRadius: AppTheme.radiusSmall
        onClicked: tab.wide.loadComments(true)
        Text {
            id: moreLabel
            anchors.centerIn: parent
            text: UiTexts.commentsMore
            textFormat: Text.PlainText
            color: AppTheme.accent
            font.pixelSize: AppTheme.fontBody
        }
    }
}
