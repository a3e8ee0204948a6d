import QtQuick
import QuorVanta.Core

// The focus ring of the app's buttons, tiles and cards: a white outline just inside the
// element's edge while it has the keyboard focus. Selection keeps the element's own amber border
// and fill, so a focused element never reads as a second selected one. A mouse press that
// focuses a control shows no ring.
Rectangle {
    property Item target: parent
    // The element's own corner radius; the ring follows it 3 px further in.
    property real targetRadius: AppTheme.radiusControl
    // A Control knows its focus reason; a TvFocusable target says so itself.
    property bool pointerFocus: target !== null && target.focusReason === Qt.MouseFocusReason
    readonly property bool shown: target !== null && target.activeFocus && !pointerFocus

    objectName: "focusRing"
    anchors.fill: target
    anchors.margins: 3
    z: 10
    visible: shown
    radius: Math.max(0, targetRadius - 3)
    color: "transparent"
    border.width: 2
    border.color: AppTheme.white
}
