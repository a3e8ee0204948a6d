import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The subtitle menu: the subtitle tools, then the film's subtitles.
PlayerMenuPanel {
    id: menu
    required property PlayerControls controls
    required property TvPlayerScreenState state

    title: PlayerTexts.subtitles
    closeTooltip: PlayerTexts.closeMenu
    onCloseClicked: controls.closePlayerPanel()

    PlayerMenuSection { title: PlayerTexts.subtitleTools }
    PlayerMenuEntry {
        title: PlayerTexts.appearance
        subtitle: PlayerTexts.appearanceHint
        iconAsset: "assets/icons/ic_player_palette.svg"
        onClicked: menu.controls.togglePanel(PlayerControls.AppearancePanel)
    }
    PlayerMenuEntry {
        title: PlayerTexts.adjustPosition
        iconAsset: "assets/icons/ic_player_height.svg"
        onClicked: menu.controls.togglePanel(PlayerControls.PositionPanel)
    }
    Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.10) }
    PlayerMenuSection { title: PlayerTexts.filmSubtitles }
    PlayerMenuEntry {
        title: PlayerTexts.subtitlesOff
        selected: true
        inert: true
    }
    Text {
        width: parent.width
        text: PlayerTexts.noSeparateSubtitles
        color: Qt.rgba(1, 1, 1, 0.7)
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
