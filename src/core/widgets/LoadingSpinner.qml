import QtQuick
import QuorVanta.Core

// An indeterminate circular spinner: a three-quarter arc turning.
Item {
    id: spinner
    property color color: AppTheme.accent
    property real stroke: 2.4
    implicitWidth: 22
    implicitHeight: 22

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = spinner.stroke
            ctx.strokeStyle = spinner.color
            ctx.lineCap = "round"
            ctx.beginPath()
            const r = (Math.min(width, height) - spinner.stroke) / 2
            ctx.arc(width / 2, height / 2, r, 0, Math.PI * 1.5)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
