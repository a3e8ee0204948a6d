import QtQuick
import QuorVanta.Core
import QtQuick.Shapes

// A download arrow over a tray, in the accent colour.
Shape {
    id: glyph
    property real size: 20
    property color tint: AppTheme.accent
    width: size
    height: size
    ShapePath {
        strokeColor: glyph.tint
        strokeWidth: Math.max(2, glyph.size / 10)
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: glyph.size / 2; startY: glyph.size * 0.1
        PathLine { x: glyph.size / 2; y: glyph.size * 0.65 }
        PathMove { x: glyph.size * 0.25; y: glyph.size * 0.42 }
        PathLine { x: glyph.size / 2; y: glyph.size * 0.65 }
        PathLine { x: glyph.size * 0.75; y: glyph.size * 0.42 }
        PathMove { x: glyph.size * 0.12; y: glyph.size * 0.72 }
        PathLine { x: glyph.size * 0.12; y: glyph.size * 0.9 }
        PathLine { x: glyph.size * 0.88; y: glyph.size * 0.9 }
        PathLine { x: glyph.size * 0.88; y: glyph.size * 0.72 }
    }
}
