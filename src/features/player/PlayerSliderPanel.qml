import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The body of the volume and subtitle position panels: the text, a slider in steps of 1 with
// its value label, and a text button.
Column {
    id: body
    property string label
    property real maximum: 100
    property real value: 0
    property string buttonLabel
    signal moved(real value)
    signal released(real value)
    signal buttonClicked()

    width: parent ? parent.width : 300
    spacing: 10
    Text {
        width: parent.width
        text: body.label
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSubtitle
    }
    Row {
        width: parent.width
        spacing: 10
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Slider {
            id: slider
            width: parent.width - valueLabel.width - 10
            from: 0
            to: body.maximum
            stepSize: 1
            snapMode: Slider.SnapAlways
            Binding on value { value: body.value; when: !slider.pressed }
            onMoved: body.moved(value)
            onPressedChanged: if (!pressed) body.released(value)
        }
        Text {
            id: valueLabel
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            text: Math.round(slider.value) + UiTexts.percentSign
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontNote
        }
    }
    PlayerTextButton {
        label: body.buttonLabel
        onClicked: body.buttonClicked()
    }
}
