import QtQuick
import QuorVanta.Core
import QuorVanta

// A vertically scrolling grid of poster cells. `items` is a list of titles or a model with
// "item" and "placeholder" roles.
Item {
    id: grid

    property var items: []
    property bool desktopArchive: false
    property bool fixedExtent: false
    property int crossAxisCount: 0
    signal chosen(var item)
    readonly property alias view: gridView

    // The column count follows the window, not the grid's own width.
    property real windowWidth: Window.width
    readonly property var layout: PosterGridMetrics.layout(windowWidth, desktopArchive, crossAxisCount)
    readonly property real innerWidth: width
    readonly property real cellW: layout.cellWidth(innerWidth)
    readonly property real rowH: fixedExtent
                                 ? layout.fixedRowHeight(innerWidth, PosterCaptionRules.heightFor(layout.captionFontSize))
                                 : layout.shapedRowHeight(innerWidth)

    // The cell of the first title, once made (none for an empty grid).
    function firstCell() {
        const slot = gridView.itemAtIndex(0)
        return slot && slot.children.length > 0 ? slot.children[0] : null
    }

    // The wide archive grid runs left to right; the others follow the page's direction.
    LayoutMirroring.enabled: !layout.leftToRight
    LayoutMirroring.childrenInherit: true

    GridView {
        id: gridView
        objectName: "posterGrid"
        anchors.fill: parent
        // Margins are equal on both sides; each cell carries the gap at its end side. The view
        // gets one spare pixel at its end: exactly n cells wide, rounding would leave n - 1.
        anchors.leftMargin: grid.layout.marginLeft
        anchors.rightMargin: grid.layout.marginRight - grid.layout.columnGap - 1
        topMargin: grid.layout.marginTop
        bottomMargin: grid.layout.marginBottom - grid.layout.rowGap
        cellWidth: grid.cellW + grid.layout.columnGap
        cellHeight: grid.rowH + grid.layout.rowGap
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: grid.items
        delegate: Item {
            id: slot
            required property var model
            required property int index
            width: gridView.cellWidth
            height: gridView.cellHeight
            GridPoster {
                objectName: placeholder ? "gridPlaceholder" : "gridCell"
                anchors.left: parent.left // the start side of the slot; the gap follows it
                width: grid.cellW
                height: grid.rowH
                item: slot.model.item !== undefined ? slot.model.item : slot.model.modelData
                placeholder: slot.model.placeholder === true
                desktop: grid.layout.wideArchive
                fixedExtent: grid.fixedExtent
                onChosen: (item) => grid.chosen(item)
            }
        }
    }
}
