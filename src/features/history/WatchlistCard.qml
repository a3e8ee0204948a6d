import QtQuick
import QuorVanta.Core
import QuorVanta

// A marked title: poster and name; choosing it opens the title page.
TvFocusable {
    id: card
    objectName: "watchlistCard"

    property var item

    ensureVisible: true
    alignment: 0.35
    trackContent: true

    RoundedImage {
        id: poster
        width: card.width
        height: card.width * 1.5
        radius: AppTheme.radiusControl
        zoom: card.highlighted ? 1.06 : 1
        source: card.item ? card.item.posterUrl : ""
    }
    Rectangle {
        anchors.fill: poster
        radius: AppTheme.radiusControl
        color: "transparent"
        visible: card.highlighted
        border.width: 3
        border.color: AppTheme.accent
    }
    Text {
        objectName: "watchlistCardTitle"
        anchors.top: poster.bottom
        anchors.topMargin: 6
        width: card.width
        // At the start edge (mirrored to the right), a Latin title too.
        horizontalAlignment: Text.AlignLeft
        text: card.item ? card.item.title : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
        font.weight: Font.Bold
    }
}
