import QtQuick
import QuorVanta.Core

// The muted, right-aligned text of an empty tab.
Text {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignRight
    LayoutMirroring.enabled: false
    textFormat: Text.PlainText
    color: AppTheme.detailText77Alt
    font.pixelSize: AppTheme.fontBodyLarge
}
