import QtQuick
import QuorVanta.Core
import QuorVanta

// One plan: title and badge, price, duration and the first features.
TvFocusable {
    id: card

    property var card: ({})

    ensureVisible: true
    alignment: 0.35
    trackContent: true

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControl
        color: card.highlighted ? AppTheme.accent10 : AppTheme.retryButtonFill
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? AppTheme.accent : AppTheme.white12
    }

    Column {
        x: 16
        y: 16
        width: card.width - 32
        spacing: 10
        // A column places its children by x, which the mirror leaves at the left: each line is
        // anchored to the start edge instead.
        Row {
            objectName: "planTitleRow"
            anchors.left: parent.left
            spacing: 8
            Text {
                text: card.card.title || ""
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitle
                font.weight: Font.Bold
            }
            Rectangle {
                visible: (card.card.badge || "") !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 12
                height: 20
                radius: AppTheme.radiusMini
                color: AppTheme.accent
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.card.badge || ""
                    textFormat: Text.PlainText
                    color: AppTheme.black
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontTiny
                }
            }
        }
        Row {
            objectName: "planPriceRow"
            anchors.left: parent.left
            spacing: 6
            Text {
                text: card.card.price || ""
                textFormat: Text.PlainText
                color: AppTheme.accent
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontHeadline
                font.weight: Font.Bold
            }
            Text {
                anchors.baseline: parent.children[0].baseline
                text: card.card.currency || ""
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
            Text {
                visible: (card.card.originalPrice || "") !== ""
                anchors.baseline: parent.children[0].baseline
                text: card.card.originalPrice || ""
                textFormat: Text.PlainText
                font.strikeout: true
                color: AppTheme.white50
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
        }
        Text {
            objectName: "planDuration"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: card.card.duration || ""
            textFormat: Text.PlainText
            color: AppTheme.white75
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
        }
    }
    Text {
        x: 16
        width: card.width - 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        text: card.card.features || ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.white60
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTiny
    }
}
