import QtQuick
import QuorVanta.Core

// A dashed outline drawn over a box: dashes of 5 px every 9 px along the rounded rectangle
// half a pixel inside the edge, 1 px wide.
Canvas {
    id: border
    property color color: AppTheme.accountFill23
    property real radius: AppTheme.radiusLargeWide
    onColorChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = border.color
        ctx.lineWidth = 1
        ctx.setLineDash([5, 4])
        const w = width - 1, h = height - 1, r = Math.min(border.radius, w / 2, h / 2)
        ctx.beginPath()
        ctx.roundedRect(0.5, 0.5, w, h, r, r)
        ctx.stroke()
    }
}
