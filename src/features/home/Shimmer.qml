import QtQuick
import QuorVanta.Core
import QuorVanta

// A dark block with a lighter band sweeping from left to right, one sweep every 1.5 s.
Item {
    id: root
    property real radius: 0
    property color base: AppTheme.homeFill10
    property color shine: AppTheme.homeFill15
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.base
    }
    Rectangle {
        id: band
        width: Math.max(root.width * 0.4, 80)
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: root.shine }
            GradientStop { position: 1; color: "transparent" }
        }
        // Explicit x is not mirrored: the sweep runs left to right in every layout.
        NumberAnimation on x {
            from: -band.width
            to: root.width
            duration: 1500
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
