import QtQuick
import QuorVanta.Core
import QuorVanta

// The rows of the payments and requests pages, or the line that says there are none.
Column {
    id: list

    property var rows: []

    Text {
        objectName: "accountNoRows"
        width: parent.width
        visible: list.rows.length === 0
        topPadding: 60
        bottomPadding: 60
        horizontalAlignment: Text.AlignHCenter
        text: UiTexts.accountNoRows
        textFormat: Text.PlainText
        color: AppTheme.textMuted
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBodyLarge
    }
    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: list.rows
            delegate: Rectangle {
                id: rowCard
                required property var modelData
                objectName: "accountRow"
                width: parent.width
                height: rowText.implicitHeight + 28
                radius: AppTheme.radiusCard
                color: AppTheme.accountFill9
                border.color: AppTheme.accountBorder18
                Column {
                    id: rowText
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        width: parent.width
                        text: rowCard.modelData.title
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontSubtitle
                        font.bold: true
                        // mirrored: the right edge, also for Latin titles
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        visible: rowCard.modelData.subtitle !== ""
                        text: rowCard.modelData.subtitle
                        textFormat: Text.PlainText
                        color: AppTheme.accountText72
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontNote
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
