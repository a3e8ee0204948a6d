import QtQuick
import QuorVanta.Core
import QuorVanta

// Fades its content in while it rises into place, after a plain wait of delayMs. Runs once.
Item {
    id: root
    default property alias content: holder.data
    property int delayMs: 0
    property int durationMs: 270
    property real rise: 10
    property real fromScale: 1
    property real progress: 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.progress
        transform: [
            Scale {
                origin.x: holder.width / 2
                origin.y: holder.height / 2
                xScale: root.fromScale + (1 - root.fromScale) * root.progress
                yScale: xScale
            },
            Translate { y: root.rise * (1 - root.progress) }
        ]
    }

    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: root.durationMs
        easing.type: Easing.OutCubic
    }
    Timer {
        interval: Math.max(0, root.delayMs)
        running: true
        onTriggered: run.start()
    }
}
