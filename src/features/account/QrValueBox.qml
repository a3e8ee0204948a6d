import QtQuick
import QuorVanta.Core
import QuorVanta

// A read-only box of a fixed 68 px: a small label on the right above one left-to-right line.
Rectangle {
    id: box

    property string label
    property string value

    height: 68
    radius: AppTheme.radiusCompact
    color: AppTheme.fieldFill
    border.color: AppTheme.white08
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Text {
        x: 12
        y: 8
        width: box.width - 24
        text: box.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        color: AppTheme.white60
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTiny
    }
    Text {
        x: 12
        y: 32
        width: box.width - 24
        text: box.value
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBody
    }
}
