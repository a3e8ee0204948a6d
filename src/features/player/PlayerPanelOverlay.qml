import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// Places the open panel inside the screen's margins: the position panel at the top centre;
// below 600 px the appearance panel at the top centre and the others at the bottom centre;
// from 600 px on the appearance panel top left and the others bottom right.
Item {
    id: overlay
    required property PlayerControls controls
    required property TvPlayerScreenState state

    readonly property var place: controls.placement(controls.panel, width)
    readonly property int corner: place.corner

    Loader {
        id: loader
        objectName: "player-panel"
        width: Math.min(overlay.place.width, overlay.width)
        height: item ? item.implicitHeight : 0
        x: overlay.corner === 2 ? 0
           : overlay.corner === 3 ? overlay.width - width
           : (overlay.width - width) / 2
        y: overlay.corner === 0 || overlay.corner === 2 ? 0 : overlay.height - height
        // A fresh panel, with its own scroll position, for each panel.
        sourceComponent: {
            switch (overlay.controls.panel) {
            case PlayerControls.SubtitlePanel: return subtitleMenu
            case PlayerControls.AppearancePanel: return appearancePanel
            case PlayerControls.PositionPanel: return positionPanel
            case PlayerControls.SpeedPanel: return speedPanel
            case PlayerControls.QualityPanel: return qualityPanel
            case PlayerControls.AudioPanel: return audioPanel
            case PlayerControls.VolumePanel: return volumePanel
            default: return null
            }
        }
        onLoaded: TvFocus.focusLater(item)
    }
    readonly property real panelHeight: Math.min(place.maxHeight, height)

    Component {
        id: subtitleMenu
        PlayerSubtitleMenu {
            objectName: "subtitle-tracks-menu"
            controls: overlay.controls
            state: overlay.state
            availableHeight: overlay.panelHeight
        }
    }

    Component {
        id: appearancePanel
        SubtitleAppearancePanel {
            controls: overlay.controls
            availableHeight: overlay.panelHeight
        }
    }

    Component {
        id: positionPanel
        PlayerMenuPanel {
            title: UiTexts.playerPositionTitle
            closeTooltip: UiTexts.playerCloseMenu
            hasBack: true
            availableHeight: overlay.panelHeight
            onBackClicked: overlay.controls.togglePanel(PlayerControls.SubtitlePanel)
            onCloseClicked: overlay.controls.closePlayerPanel()
            PlayerSliderPanel {
                label: UiTexts.playerPositionLabel + Math.round(overlay.controls.subtitleLift) + UiTexts.percentSign
                maximum: 50
                value: overlay.controls.subtitleLift
                buttonLabel: UiTexts.playerResetPosition
                onMoved: (v) => overlay.controls.changeSubtitleLift(v)
                onReleased: (v) => overlay.controls.saveSubtitleLift(v)
                onButtonClicked: overlay.controls.resetSubtitleLift()
            }
        }
    }

    Component {
        id: volumePanel
        PlayerMenuPanel {
            title: UiTexts.playerVolume
            closeTooltip: UiTexts.playerCloseMenu
            availableHeight: overlay.panelHeight
            onCloseClicked: overlay.controls.closePlayerPanel()
            PlayerSliderPanel {
                label: UiTexts.playerVolumeLabel + Math.round(overlay.controls.volume) + UiTexts.percentSign
                maximum: 100
                value: overlay.controls.volume
                buttonLabel: overlay.controls.volume !== 0 ? UiTexts.playerMute : UiTexts.playerUnmute
                onMoved: (v) => overlay.controls.setVolume(v)
                onButtonClicked: overlay.controls.toggleMute()
            }
        }
    }

    component RowsPanel: PlayerMenuPanel {
        id: rowsPanel
        property var rows: []
        property bool busy: false
        signal chosen(int index)
        closeTooltip: UiTexts.playerCloseMenu
        availableHeight: overlay.panelHeight
        onCloseClicked: overlay.controls.closePlayerPanel()
        PlayerBusyBar { visible: rowsPanel.busy }
        Repeater {
            model: rowsPanel.rows
            PlayerMenuEntry {
                required property var modelData
                required property int index
                title: modelData.label
                selected: modelData.selected
                onClicked: rowsPanel.chosen(index)
            }
        }
    }

    Component {
        id: speedPanel
        RowsPanel {
            title: UiTexts.playerSpeed
            rows: overlay.controls.speedRows
            onChosen: (i) => overlay.controls.chooseSpeedRow(i)
        }
    }
    Component {
        id: qualityPanel
        RowsPanel {
            title: UiTexts.playerQualityTitle
            rows: overlay.controls.qualityRows
            onChosen: (i) => overlay.controls.chooseQualityRow(i)
        }
    }
    Component {
        id: audioPanel
        RowsPanel {
            title: UiTexts.playerLanguage
            rows: overlay.controls.audioRows
            busy: overlay.controls.switchingAudio
            onChosen: (i) => overlay.controls.chooseAudioRow(i)
        }
    }
}
