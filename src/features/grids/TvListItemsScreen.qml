import QtQuick
import QuorVanta.Core
import QuorVanta

// A fixed list of titles under a heading.
Item {
    id: screen
    objectName: "listItemsScreen"
    property string title
    property var items: []

    Rectangle { anchors.fill: parent; color: AppTheme.black }
    GridHeader { id: header; title: screen.title }
    GridEmpty {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.items.length === 0
    }
    TvPosterGrid {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.items.length > 0
        items: screen.items
    }
}
