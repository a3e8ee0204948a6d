import QtQuick
import Qt5Compat.GraphicalEffects
import QuorVanta.Core
import QuorVanta

// The sample caption over a stand-in picture: the band in the background colour, the text in
// the font, size and colour, with the edge drawn as an outline ring and/or a drop shadow.
Rectangle {
    id: preview
    required property PlayerControls controls
    readonly property int edge: controls.appearanceEdge
    readonly property bool outline: edge === 0 || edge === 2
    readonly property bool shadow: edge === 1 || edge === 2

    width: parent ? parent.width : 400
    height: Math.max(70, band.height + 28)
    radius: AppTheme.radiusControl
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.playerShade17 }
        GradientStop { position: 1; color: AppTheme.playerShade30 }
    }

    Rectangle {
        id: band
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, sample.implicitWidth + 24)
        height: sample.implicitHeight + 10
        radius: AppTheme.radiusTiny
        color: preview.controls.appearanceBackground

        Item {
            id: textBox
            anchors.centerIn: parent
            width: sample.width
            height: sample.height
            // The outline: the text drawn in black around itself, 1.3 px out in eight directions.
            Repeater {
                model: preview.outline ? 8 : 0
                Text {
                    required property int index
                    x: 1.3 * Math.cos(index * Math.PI / 4)
                    y: 1.3 * Math.sin(index * Math.PI / 4)
                    width: sample.width
                    text: sample.text
                    font: sample.font
                    lineHeight: sample.lineHeight
                    wrapMode: sample.wrapMode
                    maximumLineCount: sample.maximumLineCount
                    elide: sample.elide
                    horizontalAlignment: sample.horizontalAlignment
                    color: AppTheme.black
                }
            }
            Text {
                id: sample
                width: Math.min(implicitWidth, preview.width - 48)
                text: UiTexts.playerPreviewSample
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                lineHeight: 1.45
                color: preview.controls.appearanceForeground
                font.family: preview.controls.appearanceFamily
                font.weight: Font.Medium
                font.pixelSize: Math.max(1, preview.controls.appearanceSize * 0.55)
            }
            layer.enabled: preview.shadow
            layer.effect: DropShadow {
                horizontalOffset: 1
                verticalOffset: 2
                radius: AppTheme.radiusTrack
                samples: 5
                color: AppTheme.black
            }
        }
    }
}
