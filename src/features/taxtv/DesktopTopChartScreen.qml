import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import QuorVanta.Core
import QuorVanta

// A ranked chart: the headings, the wide ranked cards and the paging controls, scrolling as
// one column.
Item {
    id: page
    objectName: "topChartScreen"

    property string chartType: "movies"
    readonly property DesktopTopChartScreenState screen: chart
    // The card under the mouse, by position: two entries of the same rank never light together.
    property int hoveredIndex: -1

    DesktopTopChartScreenState {
        id: chart
        chartType: page.chartType
    }
    // The first page after the first frame.
    Component.onCompleted: Qt.callLater(chart.load)
    Component.onDestruction: chart.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    Flickable {
        id: scroller
        objectName: "topChartScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 24
            y: 28
            width: scroller.width - 48

            Text {
                objectName: "topChartHeading"
                width: parent.width
                text: chart.heading
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontChartHeading
                font.weight: Font.ExtraBold
            }
            Item { width: 1; height: 5 }
            Text {
                width: parent.width
                text: chart.subtitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.white70
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitle
            }
            Item { width: 1; height: 34 }

            Grid {
                id: cards
                objectName: "topChartGrid"
                readonly property int count: chart.columnsFor(column.width)
                readonly property real cellWidth: (column.width - (count - 1) * columnSpacing) / count
                visible: chart.itemCount > 0
                width: column.width
                columns: count
                rowSpacing: 18
                columnSpacing: 18
                Repeater {
                    model: chart.items
                    ChartCard {
                        required property var model
                        required property int index
                        width: cards.cellWidth
                        height: 182
                        entry: model.item
                        pointed: page.hoveredIndex === index
                        onHoverChanged: function (inside) {
                            if (inside)
                                page.hoveredIndex = index
                            else if (page.hoveredIndex === index)
                                page.hoveredIndex = -1
                        }
                        onActivated: AppNavigator.openTitle(entry.postId, chart.cardAt(index))
                    }
                }
            }

            Item { width: 1; height: cards.visible ? 24 : 0 }

            Item {
                width: parent.width
                height: 64
                LoadingSpinner {
                    objectName: "topChartSpinner"
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    visible: chart.loading
                }
                Text {
                    objectName: "topChartEmpty"
                    anchors.centerIn: parent
                    visible: !chart.loading && chart.error.length === 0 && chart.itemCount === 0
                    text: UiTexts.chartEmpty
                    textFormat: Text.PlainText
                    color: AppTheme.white70
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSubtitle
                }
                ToolButton {
                    objectName: "topChartError"
                    anchors.centerIn: parent
                    visible: chart.error.length > 0
                    contentItem: Text {
                        text: chart.error
                        textFormat: Text.PlainText
                        color: AppTheme.accent
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBodyLarge
                    }
                    background: null
                    onClicked: chart.load()
                }
                OutlineButton {
                    id: more
                    objectName: "topChartMore"
                    anchors.centerIn: parent
                    visible: !chart.loading && chart.error.length === 0 && chart.hasMore
                    label: UiTexts.chartMore
                    labelSize: AppTheme.fontBodyLarge
                    restWidth: 160
                    restHeight: 42
                    cornerRadius: 21
                    onClicked: chart.load()
                }
            }
        }
    }

    component ChartCard: TvFocusable {
        id: card
        objectName: "topChartCard"
        property var entry: ({})
        // Under the mouse, as the page tracks it, or holding the keys.
        property bool pointed: false
        readonly property bool lit: pointed || activeFocus
        signal hoverChanged(bool inside)
        onHoveredChanged: card.hoverChanged(card.hovered)

        ensureVisible: true
        alignment: 0.35
        trackContent: true
        scale: lit ? 1.01 : 1
        Behavior on scale { NumberAnimation { duration: 150 } }

        RectangularGlow {
            anchors.fill: box
            glowRadius: 12
            spread: 0.1
            cornerRadius: box.radius + glowRadius
            color: AppTheme.accent12
            opacity: card.lit ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        Rectangle {
            id: box
            anchors.fill: parent
            radius: AppTheme.radiusFrame
            color: AppTheme.taxtvFill8
            border.width: 1
            border.color: card.lit ? AppTheme.accent : AppTheme.taxtvBorder20
            Behavior on border.color { ColorAnimation { duration: 150 } }
        }

        // Right to left inside the 13 px inset (anchors are mirrored: left is the right side):
        // the poster, then the three lines.
        RoundedImage {
            id: poster
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 13
            width: 102
            radius: AppTheme.radiusPanel
            source: card.entry.posterUrl || ""
        }
        Column {
            anchors.left: poster.right
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.rightMargin: 13
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Text {
                width: parent.width
                text: card.entry.title || ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft // mirrored: aligned right
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.ExtraBold
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Row {
                anchors.left: parent.left // mirrored: from the right
                spacing: 7
                Text {
                    objectName: "topChartVotes"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (card.entry.votes || "").length > 0
                    text: "(" + card.entry.votes + ")"
                    textFormat: Text.PlainText
                    color: AppTheme.taxtvText64
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.Bold
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.entry.rating || ""
                    textFormat: Text.PlainText
                    color: AppTheme.accent
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.ExtraBold
                }
            }
            Flow {
                width: parent.width // mirrored: filled from the right
                spacing: 7
                Repeater {
                    // Given left to right; laid from the right, so the last comes first.
                    model: (card.entry.facts || []).slice().reverse()
                    Rectangle {
                        required property string modelData
                        width: chip.implicitWidth + 22
                        height: chip.implicitHeight + 12
                        radius: AppTheme.radiusLargeWide
                        color: AppTheme.taxtvFill23
                        Text {
                            id: chip
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontSmall
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }

        // The rank on a triangle over the top-left corner, its corner following the card's.
        Item {
            width: 84
            height: 84
            Canvas {
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = AppTheme.taxtvFillAmber45
                    ctx.beginPath()
                    ctx.moveTo(0, 84)
                    ctx.lineTo(0, box.radius)
                    ctx.arcTo(0, 0, box.radius, 0, box.radius)
                    ctx.lineTo(84, 0)
                    ctx.closePath()
                    ctx.fill()
                }
            }
            Text {
                objectName: "topChartRank"
                x: 14
                y: 8
                text: card.entry.rank !== undefined ? String(card.entry.rank) : ""
                textFormat: Text.PlainText
                color: AppTheme.black
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitleLarge
                font.weight: Font.ExtraBold
            }
        }
    }
}
