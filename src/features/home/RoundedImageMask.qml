import QtQuick
import Qt5Compat.GraphicalEffects

// The rounded outline over a RoundedImage's picture, in a file of its own: the effects module
// then loads with the first picture shown instead of with the first frame.
Item {
    id: root
    property Item source
    property real radius

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: root.source
        maskSource: mask
    }
}
