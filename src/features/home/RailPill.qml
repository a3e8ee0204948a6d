import QtQuick
import QuorVanta
import QuorVanta.Core

// The see-all control of a wide row; takes no keyboard focus.
Rectangle {
    id: pill
    property string label
    property real controlScale: 1
    signal tapped()

    implicitHeight: HomeMetrics.railControlHeight(controlScale) // implicit: see RailArrow
    implicitWidth: text.implicitWidth + 2 * (20 * controlScale + 4)
    radius: AppTheme.radiusControl
    border.width: 1
    border.color: AppTheme.white12
    color: hover.hovered ? AppTheme.homeFill16 : AppTheme.homeFill9
    Behavior on color { ColorAnimation { duration: 140 } }

    Text {
        id: text
        anchors.centerIn: parent
        text: pill.label
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: Math.max(12, Math.min(17, 17 * pill.controlScale))
        font.weight: Font.Bold
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: pill.tapped()
    }
}
