import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// A slider with its value label; it follows `current` except while held.
Row {
    id: box
    property real from: 0
    property real to: 1
    property real stepSize: 0
    property real current: 0
    property alias value: slider.value
    property string valueText
    signal movedTo(real value)
    signal releasedAt(real value)
    width: parent ? parent.width : 300
    spacing: 10
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Slider {
        id: slider
        width: box.width - label.width - box.spacing
        from: box.from
        to: box.to
        stepSize: box.stepSize
        snapMode: Slider.SnapAlways
        Binding on value { value: box.current; when: !slider.pressed }
        onMoved: box.movedTo(value)
        onPressedChanged: if (!pressed) box.releasedAt(value)
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        text: box.valueText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontNote
    }
}
