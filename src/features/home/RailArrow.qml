import QtQuick
import QuorVanta
import QtQuick.Controls
import QuorVanta.Core

// Previous or next page of a wide row; takes no keyboard focus.
Rectangle {
    id: arrow
    property string icon
    property string label
    property real controlScale: 1
    property bool active: false
    signal tapped()

    // Implicit sizes: the row's layout sets width and height, which would cut a plain binding
    // loose from the scale after the first layout.
    implicitHeight: HomeMetrics.railControlHeight(controlScale)
    implicitWidth: implicitHeight * 0.96
    radius: AppTheme.radiusControl
    border.width: 1
    border.color: AppTheme.white12
    color: hover.hovered && active ? AppTheme.homeFill16 : AppTheme.homeFill9
    Behavior on color { ColorAnimation { duration: 140 } }

    SvgIcon {
        anchors.centerIn: parent
        asset: arrow.icon
        size: arrow.height * 0.52
        color: arrow.active ? AppTheme.onSurface : AppTheme.homeIcon
    }
    HoverHandler {
        id: hover
        cursorShape: arrow.active ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        onTapped: if (arrow.active) arrow.tapped()
    }
    ToolTip.visible: hover.hovered
    ToolTip.text: label
}
