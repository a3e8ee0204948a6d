import QtQuick
import QuorVanta
import QuorVanta.Core

// One title card: the image box with badges, rating and shade, the Latin caption below it.
// Also the thumbnail of the featured band.
TvFocusable {
    id: card

    required property var item
    property real imageWidth: 130
    property real imageHeight: 195
    property bool desktop: false
    property real cardScale: 1
    property real captionSize: 12.5
    property bool opensMenu: false // the first card of a strip: the arrow to its start edge asks for the menu
    property bool showShade: false
    property bool selected: false
    property bool landscape: false

    readonly property real radius: HomeMetrics.cardRadius(desktop, cardScale)
    readonly property bool framed: highlighted || selected
    readonly property string part: (item && item.part ? item.part : "").trim()
    readonly property string season: (item && item.season ? item.season : "").trim()
    readonly property bool rated: item && item.imdbRating !== undefined && item.imdbRating !== null

    objectName: "posterCard"
    width: imageWidth
    height: imageHeight + PosterCaptionRules.heightFor(captionSize)
    ensureVisible: true
    alignment: 0.5
    trackContent: true

    // The arrow towards the strip's start edge, on the first card of a strip that sits at its
    // start, asks for the menu: Right in a right-to-left row, Left in a left-to-right strip.
    onKeyArrived: (event, down) => {
        if (!down || event.isAutoRepeat || !card.opensMenu)
            return
        const strip = HomeMetrics.enclosingFlickable(card)
        if (event.key !== HomeMetrics.startEdgeKey(strip))
            return
        if (strip && HomeMetrics.scrolledFromStart(strip) > 1)
            return
        AppNavigator.openMenu()
        event.accepted = true
    }

    RoundedImage {
        id: image
        width: card.imageWidth
        height: card.imageHeight
        radius: card.radius
        shimmer: true
        source: HomeMetrics.cardImage(card.item, card.landscape)
    }

    Rectangle {
        anchors.fill: image
        radius: card.radius
        visible: card.showShade || (card.item && card.item.kind === "series")
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.72; color: AppTheme.black12 }
            GradientStop { position: 1; color: AppTheme.black82 }
        }
    }

    Column {
        objectName: "badges"
        anchors.top: image.top
        anchors.topMargin: 10
        // Explicit sides: the badges sit at the top right in every layout.
        x: image.width - width - 10
        width: Math.min(implicitWidth, image.width - 20)
        spacing: 5
        LayoutMirroring.enabled: false
        TvBadge {
            objectName: "partBadge"
            anchors.right: parent.right
            visible: card.part.length > 0
            text: card.part
            background: AppTheme.accent
            foreground: AppTheme.homeFill5
            maxWidth: image.width - 20
        }
        TvBadge {
            objectName: "seasonBadge"
            anchors.right: parent.right
            visible: card.season.length > 0
            text: card.season
            background: AppTheme.homeFill13
            foreground: AppTheme.white
            maxWidth: image.width - 20
        }
    }

    Row {
        objectName: "rating"
        visible: card.rated
        LayoutMirroring.enabled: false
        x: card.desktop ? 14 * card.cardScale : 10
        y: image.height - height - (card.desktop ? 8 * card.cardScale : 0)
        Text {
            objectName: "ratingValue"
            text: card.rated ? HomeMetrics.ratingText(card.item.imdbRating) : ""
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: card.desktop ? AppTheme.fontDisplayLarge * card.cardScale : AppTheme.fontSubtitle
            font.weight: card.desktop ? Font.ExtraBold : Font.Bold
            lineHeight: 1.2
            style: Text.Raised
            styleColor: AppTheme.black55
        }
        Text {
            visible: card.desktop
            anchors.baseline: parent.children[0].baseline
            text: "/10"
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSubtitleLarge * card.cardScale
            font.weight: Font.DemiBold
            lineHeight: 1.2
        }
    }

    Rectangle {
        anchors.fill: image
        radius: card.radius
        color: "transparent"
        border.width: 1.5
        border.color: AppTheme.accent
        visible: card.framed
    }

    EnglishPosterCaption {
        anchors.top: image.bottom
        width: card.width
        text: card.item ? card.item.title : ""
        fontSize: card.captionSize
    }
}
