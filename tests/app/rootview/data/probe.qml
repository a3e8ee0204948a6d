import QtQuick
import QtQuick.Controls

// Put over the root view: a popup and a pushed page, each with a row and a scroll view.
Item {
    id: probe
    property Item row: popupRow
    property Item view: popupScroll
    property Component page: Component {
        Item {
            property Item row: pageRow
            Row {
                id: pageRow
                Rectangle { width: 50; height: 20 }
                Rectangle { width: 50; height: 20 }
            }
        }
    }
    property Popup popup: Popup {
        parent: Overlay.overlay
        width: 300
        height: 200
        contentItem: Column {
            Row {
                id: popupRow
                Rectangle { width: 50; height: 20 }
                Rectangle { width: 50; height: 20 }
            }
            ScrollView {
                id: popupScroll
                width: 200
                height: 100
                Column {
                    Repeater {
                        model: 40
                        Text { text: "line " + index }
                    }
                }
            }
        }
    }
}
