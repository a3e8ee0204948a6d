import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The subtitle appearance panel: preview, font and size, colours and background, edge and
// position, file style. Every value comes from the controls; every change goes back to them.
PlayerMenuPanel {
    id: panel
    required property PlayerControls controls

    title: UiTexts.playerAppearance
    closeTooltip: UiTexts.playerCloseAppearance
    hasBack: true
    onBackClicked: controls.togglePanel(PlayerControls.SubtitlePanel)
    onCloseClicked: controls.closePlayerPanel()

    component Card: Rectangle {
        id: card
        property string heading
        default property alias content: cardBody.data
        width: parent ? parent.width : 400
        height: cardBody.implicitHeight + 20
        radius: AppTheme.radiusControl
        color: AppTheme.white04
        border.color: AppTheme.white07
        Column {
            id: cardBody
            x: 12
            y: 10
            width: card.width - 24
            spacing: 8
            Text {
                width: parent.width
                text: card.heading
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
                font.bold: true
            }
        }
    }
    component FieldLabel: Text {
        width: parent ? parent.width : 300
        color: AppTheme.white75
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSmall
        wrapMode: Text.Wrap
    }
    component Chips: Flow {
        id: chips
        property var model: []
        signal chosen(int value)
        width: parent ? parent.width : 300
        spacing: 7
        Repeater {
            model: chips.model
            CaptionChip {
                required property var modelData
                label: modelData.label
                selected: modelData.selected
                inert: modelData.inert === true
                onClicked: chips.chosen(modelData.value)
            }
        }
    }
    component Palette: Flow {
        id: palette
        property var swatches: []
        property bool background: false
        width: parent ? parent.width : 300
        spacing: 8
        Repeater {
            model: palette.swatches
            AbstractButton {
                id: swatch
                required property var modelData
                width: 26
                height: 26
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.text: modelData.tooltip
                ToolTip.delay: 450
                background: Rectangle {
                    radius: AppTheme.radiusControlWide
                    color: swatch.modelData.color
                    border.width: 2
                    border.color: swatch.modelData.marked ? AppTheme.accent : AppTheme.white38
                }
                contentItem: Item {
                    SvgIcon {
                        visible: swatch.modelData.transparent
                        anchors.centerIn: parent
                        asset: "assets/icons/ic_player_block.svg"
                        size: 16; width: 16; height: 16
                        color: AppTheme.onSurface
                    }
                }
                onClicked: panel.controls.chooseColor(modelData.color, palette.background)
            }
        }
        PlayerIconButton {
            id: customColour
            objectName: "caption-custom-colour"
            width: 30
            height: 30
            iconAsset: "assets/icons/ic_player_eyedropper.svg"
            tooltip: palette.background ? UiTexts.playerCustomBackgroundColour : UiTexts.playerCustomTextColour
            onClicked: colorDialog.ask(palette.background, customColour)
        }
    }

    Card {
        heading: UiTexts.playerPreview
        CaptionPreview { controls: panel.controls }
    }

    Card {
        heading: UiTexts.playerFontAndSize
        FieldLabel { text: UiTexts.playerPresetLabel }
        Chips {
            model: panel.controls.presetChips
            onChosen: (v) => panel.controls.choosePreset(v)
        }
        FieldLabel { text: UiTexts.playerFontLabel }
        Chips {
            model: panel.controls.fontChips
            onChosen: (v) => panel.controls.chooseFont(v)
        }
        FieldLabel { text: UiTexts.playerTextSizeLabel + Math.round(panel.controls.appearanceSize) }
        LabelledSlider {
            objectName: "caption-font-size"
            from: 18
            to: 72
            stepSize: 1
            current: panel.controls.appearanceSize
            valueText: Math.round(value)
            onMovedTo: (v) => panel.controls.changeSize(v)
            onReleasedAt: panel.controls.commitAppearance()
        }
    }

    Card {
        heading: UiTexts.playerColourAndBackground
        FieldLabel { text: UiTexts.playerTextColour }
        Palette { swatches: panel.controls.textSwatches }
        FieldLabel { text: UiTexts.playerBackgroundColour }
        Palette { swatches: panel.controls.backgroundSwatches; background: true }
        FieldLabel {
            text: UiTexts.playerBackgroundOpacityLabel + Math.round(panel.controls.backgroundOpacity * 100) + UiTexts.percentSign
        }
        LabelledSlider {
            objectName: "caption-background-opacity"
            from: 0
            to: 1
            stepSize: 0.05
            current: panel.controls.backgroundOpacity
            valueText: Math.round(value * 100) + UiTexts.percentSign
            onMovedTo: (v) => panel.controls.changeBackgroundOpacity(v)
            onReleasedAt: panel.controls.commitAppearance()
        }
    }

    Card {
        heading: UiTexts.playerEdgeAndPosition
        Chips {
            model: panel.controls.edgeChips
            onChosen: (v) => panel.controls.chooseEdge(v)
        }
        PlayerTextButton {
            iconAsset: "assets/icons/ic_player_height.svg"
            label: UiTexts.playerAdjustPosition
            onClicked: panel.controls.togglePanel(PlayerControls.PositionPanel)
        }
    }

    Card {
        heading: UiTexts.playerFileStyle
        Switch {
            width: parent.width
            text: UiTexts.playerKeepAssStyle
            checked: panel.controls.keepAssStyle
            font.family: AppTheme.fontFamily
            palette.windowText: AppTheme.white
            onToggled: panel.controls.chooseKeepAssStyle(checked)
        }
        FieldLabel {
            objectName: "caption-ass-help"
            text: UiTexts.playerKeepAssHelp
        }
    }

    FieldLabel {
        objectName: "caption-burned-in-help"
        topPadding: 4
        text: UiTexts.playerBurnedInHelp
    }

    CaptionColorDialog {
        id: colorDialog
        property bool forBackground: false
        function ask(background, from) {
            forBackground = background
            const current = background ? panel.controls.appearanceBackground : panel.controls.appearanceForeground
            openWith(Qt.rgba(current.r, current.g, current.b, 1), from)
        }
        // A colour that comes back after the panel went is dropped with the panel.
        onPicked: (c) => panel.controls.chooseColor(c, forBackground)
    }
}
