import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The frequently asked questions over the pending answer the categories menu started: a
// spinner until it ends, then the empty text or one expandable card per question.
Item {
    id: page
    objectName: "faqScreen"

    // A FaqEntriesRequest.
    property var entries: null
    readonly property bool waiting: !entries || !entries.done
    readonly property var rows: entries && entries.done ? entries.entries : []

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    Item {
        id: header
        width: parent.width
        height: 76
        // Mirrored: the title at the right, the button at the left.
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: back.left
            anchors.verticalCenter: parent.verticalCenter
            text: UiTexts.menuFaq
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontDisplayLarge
            font.weight: Font.ExtraBold
        }
        OutlineButton {
            id: back
            objectName: "faqBack"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            label: "← " + UiTexts.archiveBack
            labelName: "faqBackLabel"
            onClicked: AppNavigator.close(page)
        }
    }

    Item {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        LoadingSpinner {
            objectName: "faqSpinner"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: page.waiting
        }
        Text {
            objectName: "faqEmpty"
            anchors.centerIn: parent
            visible: !page.waiting && page.rows.length === 0
            text: UiTexts.faqEmpty
            textFormat: Text.PlainText
            color: AppTheme.white70
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitle
        }
        ListView {
            id: list
            objectName: "faqList"
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 16
            visible: !page.waiting && page.rows.length > 0
            model: page.rows
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: TvFocusable {
                id: card
                objectName: "faqCard"
                required property var modelData
                // Each card keeps its own state: several may be open at once.
                property bool expanded: false
                width: list.width
                height: content.height + 32
                ensureVisible: true
                alignment: 0.35
                trackContent: true
                onActivated: card.expanded = !card.expanded

                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusLarge
                    color: AppTheme.surface
                    border.width: card.highlighted ? 2 : 1
                    border.color: card.highlighted ? AppTheme.accent : (card.expanded ? AppTheme.accent50 : AppTheme.white08)
                }

                Column {
                    id: content
                    x: 18
                    y: 16
                    width: card.width - 36
                    spacing: 12
                    Item {
                        width: parent.width
                        height: Math.max(question.implicitHeight, arrow.implicitHeight)
                        Text {
                            id: question
                            anchors.left: parent.left // mirrored: at the right
                            anchors.right: arrow.left
                            anchors.rightMargin: 12
                            text: card.modelData.question
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontSubtitle
                            font.weight: Font.Bold
                        }
                        Text {
                            id: arrow
                            anchors.right: parent.right
                            text: card.expanded ? "▴" : "▾"
                            color: AppTheme.accent
                            font.pixelSize: AppTheme.fontTitle
                        }
                    }
                    Text {
                        objectName: "faqAnswer"
                        width: parent.width
                        visible: card.expanded
                        text: card.modelData.answer
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft // mirrored: aligned right
                        color: AppTheme.white80
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBody
                        lineHeight: 1.3
                    }
                }
            }
        }
    }
}
