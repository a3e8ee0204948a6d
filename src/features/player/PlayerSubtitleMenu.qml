import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The subtitle menu: the subtitle tools, then the film's subtitles.
PlayerMenuPanel {
    id: menu
    required property PlayerControls controls
    required property TvPlayerScreenState state

    title: UiTexts.playerSubtitles
    closeTooltip: UiTexts.playerCloseMenu
    onCloseClicked: controls.closePlayerPanel()

    PlayerMenuSection { title: UiTexts.playerSubtitleTools }
    PlayerMenuEntry {
        title: UiTexts.playerAppearance
        subtitle: UiTexts.playerAppearanceHint
        iconAsset: "assets/icons/ic_player_palette.svg"
        onClicked: menu.controls.togglePanel(PlayerControls.AppearancePanel)
    }
    PlayerMenuEntry {
        title: UiTexts.playerAdjustPosition
        iconAsset: "assets/icons/ic_player_height.svg"
        onClicked: menu.controls.togglePanel(PlayerControls.PositionPanel)
    }
    Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.10) }
    PlayerMenuSection { title: UiTexts.playerFilmSubtitles }
    PlayerMenuEntry {
        title: UiTexts.playerSubtitlesOff
        selected: true
        inert: true
    }
    Text {
        visible: menu.controls.noSubtitles
        width: parent.width
        text: UiTexts.playerNoSeparateSubtitles
        color: Qt.rgba(1, 1, 1, 0.7)
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
