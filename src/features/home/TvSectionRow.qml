import QtQuick
import QtQuick.Layouts
import QuorVanta.Core
import QuorVanta

// One content section: its title over a horizontal strip of cards. Wide windows get the
// scaled layout with paging arrows and the see-all control; narrow ones the sized strip with
// entrance animations.
Item {
    id: row
    objectName: "sectionRow"

    property string title
    property var items: []
    property bool landscape: false
    property var dimens
    property int sectionIndex: -1
    property bool hasArchive: false
    signal seeAll()

    readonly property bool wide: HomeMetrics.wideRows(Window.width)
    readonly property real s: HomeMetrics.rowScale(width > 0 ? width : Window.width)
    readonly property real wideCaption: HomeMetrics.rowCaptionSize(s)
    property bool canPrev: false
    property bool canNext: false

    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    // Where the strip was scrolled to, from its start edge, over the scale its cards were drawn at.
    // A right-to-left list keeps its contentX when it is resized (the rail opening narrows the
    // content area), which shifts the cards under the start edge; the place is put back instead.
    property real keptOffset: 0
    property real keptWidth: 0 // the strip's width and scale when keptOffset was last put back
    property real keptScale: 0
    property bool reflowing: false
    property real pagedTo: 0 // where the running page step ends, like keptOffset
    readonly property real stripScale: row.wide ? row.s : 1

    function currentStrip() {
        return loader.item ? loader.item.strip : null
    }

    readonly property var shownStrip: row.currentStrip()
    readonly property real stripWidth: row.shownStrip ? row.shownStrip.width : 0
    readonly property real stripX: row.shownStrip ? row.shownStrip.contentX : 0
    onStripWidthChanged: row.syncArrows()
    onSChanged: row.syncArrows()
    onStripXChanged: row.syncArrows()

    function keepPlace() {
        const strip = row.currentStrip()
        if (!strip || row.reflowing)
            return
        if (pager.running) {
            pager.stop()
            row.keptOffset = row.pagedTo
        }
        row.reflowing = true
        Qt.callLater(row.restorePlace)
    }

    function restorePlace() {
        row.reflowing = false
        const strip = row.currentStrip()
        if (!strip || strip.width <= 0)
            return
        strip.forceLayout()
        const offset = Math.min(row.keptOffset * row.stripScale, HomeMetrics.maxScrollExtent(strip))
        strip.contentX = HomeMetrics.contentXForOffset(strip, Math.max(0, offset))
        row.keptWidth = strip.width
        row.keptScale = row.stripScale
        row.syncArrows()
    }

    function syncArrows() {
        const strip = row.currentStrip()
        if (!strip || strip.width <= 0)
            return
        const offset = HomeMetrics.scrolledFromStart(strip)
        // The first news of a new width or scale, before the list moves its cards: hold the place.
        if (strip.width !== row.keptWidth || row.stripScale !== row.keptScale)
            row.keepPlace()
        else if (!row.reflowing)
            row.keptOffset = offset / row.stripScale
        if (!row.wide)
            return
        const a = HomeMetrics.stripArrows(offset, offset, HomeMetrics.maxScrollExtent(strip))
        if (a.canPrev !== row.canPrev)
            row.canPrev = a.canPrev
        if (a.canNext !== row.canNext)
            row.canNext = a.canNext
    }

    function page(direction) {
        const strip = row.currentStrip()
        if (!strip)
            return
        const target = HomeMetrics.pageTarget(HomeMetrics.scrolledFromStart(strip), direction, strip.width,
                                              HomeMetrics.maxScrollExtent(strip))
        row.pagedTo = target / row.stripScale
        pager.target = strip
        pager.to = HomeMetrics.contentXForOffset(strip, target)
        pager.restart()
    }

    NumberAnimation {
        id: pager
        property: "contentX"
        duration: 380
        easing.type: Easing.OutCubic
    }

    Loader {
        id: loader
        width: row.width
        sourceComponent: row.wide ? wideLayout : narrowLayout
    }

    Component {
        id: wideLayout
        Column {
            property alias strip: wideStrip
            width: row.width
            Item { width: 1; height: 42 * row.s }
            RowLayout {
                x: 17 * row.s
                width: parent.width - 34 * row.s
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.onSurface
                    horizontalAlignment: Text.AlignLeft // the start side: mirrored to the right
                    font.pixelSize: HomeMetrics.rowTitleSize(row.s)
                    font.weight: Font.ExtraBold
                    lineHeight: 1.2
                }
                RailArrow {
                    objectName: "previousArrow"
                    icon: "assets/icons/chevron_right.svg"
                    label: UiTexts.rowPrevious
                    controlScale: row.s
                    active: row.canPrev
                    onTapped: () => row.page(-1)
                }
                Item { implicitWidth: 14 * row.s }
                RailArrow {
                    objectName: "nextArrow"
                    icon: "assets/icons/chevron_left.svg"
                    label: UiTexts.rowNext
                    controlScale: row.s
                    active: row.canNext
                    onTapped: () => row.page(1)
                }
                Item { implicitWidth: 14 * row.s; visible: row.hasArchive }
                RailPill {
                    objectName: "seeAll"
                    visible: row.hasArchive
                    label: UiTexts.rowSeeAll
                    controlScale: row.s
                    onTapped: () => row.seeAll()
                }
            }
            Item { width: 1; height: 22 * row.s }
            ListView {
                id: wideStrip
                objectName: "strip"
                width: parent.width
                height: (row.landscape ? 278 : 415) * row.s + PosterCaptionRules.heightFor(row.wideCaption) + 6
                orientation: ListView.Horizontal
                leftMargin: 17 * row.s
                rightMargin: 17 * row.s
                spacing: (row.landscape ? 20 : 22) * row.s
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: row.items
                delegate: TvPosterCard {
                    required property var modelData
                    required property int index
                    item: modelData
                    imageWidth: (row.landscape ? 398 : 229) * row.s
                    imageHeight: (row.landscape ? 278 : 415) * row.s
                    desktop: true
                    cardScale: row.s
                    captionSize: row.wideCaption
                    landscape: row.landscape
                    onActivated: AppNavigator.openTitle(modelData.id)
                }
                onContentXChanged: row.syncArrows()
                onContentWidthChanged: row.syncArrows()
                onOriginXChanged: row.syncArrows() // moves with the start edge of a right-to-left list
                onWidthChanged: row.syncArrows()
                Component.onCompleted: Qt.callLater(row.syncArrows)
            }
        }
    }

    Component {
        id: narrowLayout
        Column {
            property var strip: narrowStrip
            readonly property real inset: Math.max(row.dimens ? row.dimens.gutter : 32, 28)
            readonly property real cardW: row.landscape ? row.dimens.wideWidth : row.dimens.posterWidth
            readonly property real cardH: row.landscape ? row.dimens.wideHeight : row.dimens.posterHeight
            width: row.width
            Item { width: 1; height: 20 }
            TvEntrance {
                x: 0
                width: parent.width
                height: title.implicitHeight
                durationMs: 270
                rise: 10
                Text {
                    id: title
                    anchors.left: parent.left
                    anchors.leftMargin: inset
                    text: row.title
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontTitleLarge
                    font.weight: Font.Bold
                    lineHeight: 1.0
                }
            }
            Item { width: 1; height: 10 }
            ListView {
                id: narrowStrip
                objectName: "strip"
                width: parent.width
                height: cardH + PosterCaptionRules.heightFor(12.5) + 6
                orientation: ListView.Horizontal
                leftMargin: inset
                rightMargin: inset
                spacing: 12
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: row.items
                delegate: TvEntrance {
                    id: entrance
                    required property var modelData
                    required property int index
                    width: card.width
                    height: card.height
                    delayMs: HomeMetrics.cardEntranceDelay(index)
                    durationMs: 270
                    rise: HomeMetrics.cardEntranceRise(index)
                    TvPosterCard {
                        id: card
                        item: entrance.modelData
                        imageWidth: cardW
                        imageHeight: cardH
                        captionSize: 12.5
                        landscape: row.landscape
                        opensMenu: entrance.index === 0
                        onActivated: AppNavigator.openTitle(entrance.modelData.id)
                    }
                }
            }
        }
    }
}
