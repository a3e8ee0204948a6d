import QtQuick

// Pills in a wrapping row, left to right even in the right-to-left window.
Item {
    id: row
    default property alias pills: flow.data
    property real verticalPadding: 10
    implicitHeight: flow.implicitHeight + 2 * verticalPadding
    Flow {
        id: flow
        LayoutMirroring.enabled: false
        x: 10
        y: row.verticalPadding
        width: row.width - 20
        spacing: 7
    }
}
