import QtQuick
import QuorVanta.Core
import QuorVanta

// A bare poster grid whose width and window width a test sets.
Window {
    id: window
    width: 1280
    height: 720
    visible: true
    color: "black"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property alias grid: grid
    property var items: []

    TvPosterGrid {
        id: grid
        height: 500
        items: window.items
    }
}
