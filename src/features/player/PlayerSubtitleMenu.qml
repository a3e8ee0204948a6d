import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The subtitle menu: the subtitle tools, then the film's subtitles (off, the site's, the
// file's own) and the imported SRT files.
PlayerMenuPanel {
    id: menu
    required property PlayerControls controls
    required property TvPlayerScreenState state

    title: UiTexts.playerSubtitles
    closeTooltip: UiTexts.playerCloseMenu
    onCloseClicked: controls.closePlayerPanel()

    // Each row keeps its place in controls.subtitleRows, which chooseSubtitleRow takes.
    function rowsOf(kind) {
        const out = []
        const rows = menu.controls.subtitleRows
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].kind === kind)
                out.push({ label: rows[i].label, selected: rows[i].selected, index: i })
        return out
    }
    readonly property var localRows: rowsOf(2)

    component TrackEntry: PlayerMenuEntry {
        required property var modelData
        objectName: "subtitle-row-" + modelData.index
        title: modelData.label
        selected: modelData.selected
        onClicked: menu.controls.chooseSubtitleRow(modelData.index)
    }

    PlayerBusyBar { visible: menu.controls.subtitleBusy }
    PlayerMenuSection { title: UiTexts.playerSubtitleTools }
    PlayerMenuEntry {
        objectName: "subtitle-add-srt"
        title: UiTexts.playerAddSrt
        subtitle: UiTexts.playerAddSrtHint
        iconAsset: "assets/icons/ic_player_file_add.svg"
        inert: menu.controls.importingSrt
        onClicked: menu.controls.addLocalSrt()
    }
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
    Rectangle { width: parent.width; height: 1; color: AppTheme.white10 }
    PlayerMenuSection { title: UiTexts.playerFilmSubtitles }
    PlayerMenuEntry {
        objectName: "subtitle-off"
        title: UiTexts.playerSubtitlesOff
        selected: menu.controls.subtitlesOffSelected
        onClicked: menu.controls.chooseSubtitlesOff()
    }
    Repeater {
        model: menu.rowsOf(0)
        TrackEntry {}
    }
    Text {
        visible: menu.controls.noSubtitles
        width: parent.width
        text: UiTexts.playerNoSeparateSubtitles
        color: AppTheme.white70
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSmall
        wrapMode: Text.Wrap
    }
    Repeater {
        model: menu.rowsOf(1)
        TrackEntry {}
    }
    Rectangle { visible: menu.localRows.length > 0; width: parent.width; height: 1; color: AppTheme.white10 }
    PlayerMenuSection { visible: menu.localRows.length > 0; title: UiTexts.playerAddedSrtFiles }
    Repeater {
        model: menu.localRows
        TrackEntry {}
    }
}
