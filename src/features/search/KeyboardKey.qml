import QtQuick
import QuorVanta.Core
import QuorVanta

// One key of the on-screen keyboard; a held Enter repeats it.
TvFocusable {
    id: key

    property string label
    property bool wide: false

    objectName: "key-" + label

    width: (wide ? 150 : 62) + 6
    height: 54 + 6
    alignment: 0.5

    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: AppTheme.radiusCompact
        color: key.highlighted ? AppTheme.accent10 : AppTheme.searchFill
        border.width: key.highlighted ? 2 : 1
        border.color: key.highlighted ? AppTheme.accent : AppTheme.white12
        Text {
            anchors.centerIn: parent
            text: key.label
            textFormat: Text.PlainText
            color: key.highlighted ? AppTheme.accent : AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
        }
    }
}
