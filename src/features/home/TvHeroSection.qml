import QtQuick
import QuorVanta.Core
import QuorVanta

// The featured band: the current title large over its artwork, and a strip of thumbnails of
// every featured title. Hovering a thumbnail features it; activating one opens it.
Item {
    id: band

    required property TvHeroSectionState hero
    property var dimens

    readonly property real bandHeight: HomeMetrics.heroHeight(Window.height)
    readonly property var geo: HomeMetrics.heroGeometry(width, bandHeight, dimens.width, dimens.gutter,
                                                        dimens.heroThumbWidth,
                                                        PosterCaptionRules.heightFor(HomeMetrics.heroCaptionSize(dimens.width)))
    readonly property real s: HomeMetrics.heroTextScale(dimens.width)
    readonly property var info: hero.current

    implicitHeight: hero.count > 0 ? bandHeight : 0
    visible: hero.count > 0
    clip: true

    // Artwork: the incoming image fades in while settling from 1.05 to 1.0; the outgoing one
    // runs the same way back. Two layers take turns.
    property int front: 0
    property string artworkKey: ""
    function showArtwork() {
        const key = info.id + "|" + info.artworkUrl
        if (key === artworkKey)
            return
        artworkKey = key
        front = 1 - front
        const incoming = front === 0 ? layerA : layerB
        const outgoing = front === 0 ? layerB : layerA
        incoming.url = info.artworkUrl
        incoming.z = 1
        outgoing.z = 0
        incoming.shown = true
        outgoing.shown = false
    }
    onInfoChanged: showArtwork()
    Component.onCompleted: showArtwork()

    component HeroImage: Item {
        id: layer
        property string url
        property bool shown: false
        // Grows by steps only: a resize asks for no new picture.
        property int decodeWidth: HomeMetrics.decodeWidth(0, Math.ceil(band.width))
        onWidthChanged: decodeWidth = HomeMetrics.decodeWidth(decodeWidth, Math.ceil(band.width))
        anchors.fill: parent
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 1.05
        Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
        Rectangle { anchors.fill: parent; color: AppTheme.homeFill6 }
        Image {
            anchors.fill: parent
            source: layer.decodeWidth > 0 ? layer.url : ""
            visible: status === Image.Ready && layer.url.length > 0
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: layer.decodeWidth
        }
    }

    Item {
        id: artwork
        objectName: "featured-artwork"
        anchors.fill: parent
        HeroImage { id: layerA }
        HeroImage { id: layerB }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.background08 }
            GradientStop { position: 0.44; color: AppTheme.background45 }
            GradientStop { position: 0.66; color: AppTheme.background80 }
            GradientStop { position: 1; color: AppTheme.background96 }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.background92 }
            GradientStop { position: 0.7; color: AppTheme.background12 }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    // Information panel, at explicit positions (not mirrored): its right edge at the side inset.
    TvEntrance {
        id: infoPanel
        objectName: "featured-info"
        x: band.width - band.geo.infoWidth - band.geo.sideInset + band.geo.infoGap
        y: band.geo.infoTop
        width: band.geo.infoWidth - band.geo.infoGap
        height: band.bandHeight - 16 - y
        clip: true
        delayMs: 32
        durationMs: 320
        rise: 18
        fromScale: 0.988

        Column {
            id: infoColumn
            width: infoPanel.width
            // Shrinks to the panel's height, never grows, anchored at the top right.
            transformOrigin: Item.TopRight
            scale: implicitHeight > infoPanel.height && implicitHeight > 0 ? infoPanel.height / implicitHeight : 1
            spacing: 0

            Image {
                objectName: "heroLogo"
                visible: band.info.hasLogo && status !== Image.Error
                anchors.right: parent.right
                width: Math.min(parent.width, 420 * band.s + 60)
                height: visible ? 96 * band.s + 14 : 0
                source: band.info.hasLogo ? band.info.logoUrl : ""
                asynchronous: true
                cache: true
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignRight
                opacity: status === Image.Ready ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
            Item { width: 1; height: band.info.hasLogo ? 12 * band.s : 0 }
            Text {
                objectName: "heroTitle"
                width: parent.width
                text: band.info.title
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: Math.max(24, Math.min(40, 38 * band.s))
                font.weight: Font.ExtraBold
                lineHeight: 1.15
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                LayoutMirroring.enabled: false
            }
            Item { width: 1; height: band.info.titleFa.length > 0 ? 8 * band.s : 0 }
            Text {
                objectName: "heroTitleFa"
                visible: band.info.titleFa.length > 0
                width: parent.width
                text: band.info.titleFa
                textFormat: Text.PlainText
                color: AppTheme.homeText88A78
                font.pixelSize: Math.max(15, Math.min(24, 24 * band.s))
                font.weight: Font.Medium
                lineHeight: 1.25
                wrapMode: Text.Wrap
                maximumLineCount: parent.width >= 300 ? 1 : 2
                elide: Text.ElideRight
            }
            Item { width: 1; height: band.info.pills.length > 0 ? 16 * band.s : 0 }
            Flow {
                objectName: "heroPills"
                visible: band.info.pills.length > 0
                width: parent.width
                spacing: 10 * band.s
                Repeater {
                    model: band.info.pills
                    Rectangle {
                        required property string modelData
                        radius: AppTheme.radiusCard
                        color: AppTheme.homeFill7A70
                        border.width: 1
                        border.color: AppTheme.homeBorderA35
                        readonly property real padX: Math.max(11, Math.min(20, 20 * band.s))
                        readonly property real padY: Math.max(6, Math.min(11, 11 * band.s))
                        width: Math.min(pillText.implicitWidth + 2 * padX, band.geo.infoWidth)
                        height: pillText.implicitHeight + 2 * padY
                        Text {
                            id: pillText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, band.geo.infoWidth - 2 * parent.padX)
                            text: parent.modelData
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.pixelSize: Math.max(11.5, Math.min(17, 17 * band.s))
                            font.weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            Item { width: 1; height: band.info.plot.length > 0 ? 18 * band.s : 0 }
            Text {
                objectName: "heroPlot"
                visible: band.info.plot.length > 0
                width: parent.width
                text: band.info.plot
                textFormat: Text.PlainText
                color: AppTheme.homeText92
                font.pixelSize: Math.max(13, Math.min(19, 19 * band.s))
                lineHeight: 1.65
                wrapMode: Text.Wrap
                maximumLineCount: band.info.hasLogo ? 2 : 3
                elide: Text.ElideRight
            }
        }
    }

    TvEntrance {
        id: thumbs
        x: band.geo.sideInset
        y: band.bandHeight - 24 - height
        width: band.geo.stripWidth
        height: band.geo.captionHeight + band.geo.thumbHeight
        delayMs: 120
        durationMs: 340
        rise: 22
        fromScale: 0.988

        ListView {
            id: strip
            objectName: "featured-thumbnails"
            width: thumbs.width
            height: thumbs.height
            orientation: ListView.Horizontal
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            layoutDirection: Qt.LeftToRight
            spacing: 12
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: band.hero.thumbnails
            delegate: TvPosterCard {
                required property int index
                objectName: "featured-thumb-" + (item ? item.id : "")
                imageWidth: band.geo.thumbWidth
                imageHeight: band.geo.thumbHeight
                desktop: true
                cardScale: band.dimens.width / 1900
                captionSize: band.geo.captionSize
                opensMenu: index === 0
                autofocus: index === 0
                showShade: true
                selected: index === band.hero.currentIndex
                onHoveredChanged: () => { if (hovered) band.hero.hover(index) }
                onActivated: {
                    const chosen = band.hero.itemAt(index)
                    if (chosen)
                        AppNavigator.openTitle(chosen.id)
                }
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true
            }
        }
    }

    // Details are fetched after the band's first frame.
    Connections {
        target: band.Window.window
        enabled: band.hero.count > 0 && !band.enriched
        function onFrameSwapped() {
            band.enriched = true
            band.hero.enrich()
        }
    }
    property bool enriched: false
}
