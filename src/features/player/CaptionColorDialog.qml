import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The custom colour: a swatch and three channel sliders; the opacity is never changed here.
Dialog {
    id: dialog
    objectName: "captionColorDialog"
    property color color: AppTheme.white
    // The item that had the keys before: they go back to it on close, else the panel misses Escape.
    property Item opener: null
    signal picked(color value)

    function openWith(initial, from) {
        color = initial
        opener = from
        open()
    }
    function channel(index, value) {
        const c = dialog.color
        dialog.color = Qt.rgba(index === 0 ? value : c.r, index === 1 ? value : c.g, index === 2 ? value : c.b, c.a)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: UiTexts.playerCustomColour
    font.family: AppTheme.fontFamily
    // The dark panels' colours; the style's header, sliders and buttons draw from the palette.
    palette.window: AppTheme.playerFill9
    palette.windowText: AppTheme.onSurface
    palette.text: AppTheme.onSurface
    palette.button: AppTheme.white10
    palette.buttonText: AppTheme.onSurface
    palette.light: AppTheme.white
    palette.midlight: AppTheme.white20
    palette.mid: AppTheme.white38
    palette.dark: AppTheme.accent
    palette.highlight: AppTheme.accent
    background: Rectangle {
        color: AppTheme.playerFill9
        border.color: AppTheme.white08
    }

    // A popup is no item: the mirroring goes on its content and its buttons.
    contentItem: ScrollView {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        implicitWidth: 280
        implicitHeight: content.implicitHeight
        Column {
            id: content
            width: 280
            spacing: 10
            Rectangle {
                width: parent.width
                height: 44
                radius: AppTheme.radiusSmall
                color: dialog.color
                border.color: AppTheme.white40
            }
            Repeater {
                model: [UiTexts.playerRed, UiTexts.playerGreen, UiTexts.playerBlue]
                Column {
                    required property string modelData
                    required property int index
                    readonly property real channelValue: index === 0 ? dialog.color.r : index === 1 ? dialog.color.g : dialog.color.b
                    width: parent.width
                    Text {
                        objectName: "colour-channel-label"
                        width: parent.width // the start edge, as the slider's
                        text: parent.modelData + ": " + Math.round(parent.channelValue * 255)
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                    }
                    Slider {
                        objectName: "colour-channel"
                        width: parent.width
                        from: 0
                        to: 1
                        stepSize: 1 / 255
                        value: parent.channelValue
                        palette.window: AppTheme.onSurface // a light handle, as on the panels' sliders
                        onMoved: dialog.channel(parent.index, value)
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        Button {
            text: UiTexts.playerCancel
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: UiTexts.playerPickColour
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: picked(dialog.color)
    onClosed: {
        if (opener)
            opener.forceActiveFocus()
        opener = null
    }
}
