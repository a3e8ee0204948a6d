import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The control layer over the video: a shade, the top row (back and title), the time row with
// the seek bar and the button row. Every row here runs left to right.
Item {
    id: layer
    required property PlayerControls controls
    required property TvPlayerScreenState state

    // Strong at the top edge, clear from 20 % to 60 %, strongest at the bottom edge.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: AppTheme.black70 }
            GradientStop { position: 0.2; color: "transparent" }
            GradientStop { position: 0.6; color: "transparent" }
            GradientStop { position: 1.0; color: AppTheme.black85 }
        }
    }

    Item {
        id: topRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 70
        anchors.leftMargin: 18
        anchors.rightMargin: 22
        height: 43
        PlayerDesktopButton {
            id: backButton
            anchors.left: parent.left
            controls: layer.controls
            iconAsset: "assets/icons/ic_header_back.svg"
            tooltip: UiTexts.playerBack
            onClicked: layer.controls.exitPlayer()
        }
        Text {
            anchors.left: backButton.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: layer.state.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignRight
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.DemiBold
        }
    }

    Column {
        id: bottomBlock
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 22
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        spacing: 10

        Item {
            width: parent.width
            height: 24
            Text {
                id: positionLabel
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: layer.controls.positionText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontNote
            }
            Slider {
                id: seekBar
                objectName: "seek-bar"
                anchors.left: positionLabel.right
                anchors.right: durationLabel.left
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                from: 0
                to: 1
                enabled: layer.controls.seekEnabled
                focusPolicy: Qt.NoFocus
                // Follows the player except while the thumb is held.
                Binding on value {
                    value: layer.controls.seekValue
                    when: !seekBar.pressed
                }
                onMoved: layer.controls.previewScrub(value)
                onPressedChanged: if (!pressed) layer.controls.finishScrub(value)
                background: Rectangle {
                    x: seekBar.leftPadding
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: seekBar.availableWidth
                    height: 4
                    radius: AppTheme.radiusTrack
                    color: AppTheme.white28
                    Rectangle {
                        width: seekBar.visualPosition * parent.width
                        height: parent.height
                        radius: AppTheme.radiusTrack
                        color: AppTheme.accent
                    }
                }
                handle: Rectangle {
                    x: seekBar.leftPadding + seekBar.visualPosition * (seekBar.availableWidth - width)
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: 14
                    height: 14
                    radius: 7
                    color: AppTheme.accent
                    visible: seekBar.enabled
                }
            }
            Text {
                id: durationLabel
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: layer.controls.durationText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontNote
            }
        }

        Flow {
            id: buttons
            width: parent.width
            spacing: 4
            PlayerDesktopButton {
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_backward.svg"
                tooltip: UiTexts.playerSeekBack
                onClicked: layer.controls.requestSeekBy(-10)
            }
            PlayerDesktopButton {
                objectName: "play-pause"
                controls: layer.controls
                iconAsset: layer.controls.playingIcon ? "assets/icons/ic_player_pause.svg"
                                                      : "assets/icons/ic_player_play.svg"
                tooltip: UiTexts.playerPlayPause
                onClicked: layer.controls.requestTogglePlay()
            }
            PlayerDesktopButton {
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_rewind_10.svg"
                tooltip: UiTexts.playerSeekForward
                onClicked: layer.controls.requestSeekBy(10)
            }
            Item { width: 8; height: 43 }
            PlayerDesktopButton {
                objectName: "speed-button"
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_speed.svg"
                tooltip: UiTexts.playerSpeed
                onClicked: layer.controls.openPanel(PlayerControls.SpeedPanel)
            }
            PlayerControlBadge { text: layer.controls.speedBadge }
            Item { width: 8; height: 43 }
            PlayerDesktopButton {
                objectName: "quality-button"
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_quality.svg"
                tooltip: UiTexts.playerQuality
                onClicked: layer.controls.openPanel(PlayerControls.QualityPanel)
            }
            PlayerControlBadge { text: layer.controls.qualityBadge }
            PlayerDesktopButton {
                objectName: "language-button"
                visible: layer.controls.languageShown
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_language.svg"
                tooltip: UiTexts.playerLanguage
                onClicked: layer.controls.togglePanel(PlayerControls.AudioPanel)
            }
            PlayerDesktopButton {
                objectName: "volume-button"
                controls: layer.controls
                iconAsset: layer.controls.volume === 0 ? "assets/icons/ic_player_volume_muted.svg"
                                                       : "assets/icons/ic_player_volume.svg"
                tooltip: UiTexts.playerVolume
                onClicked: layer.controls.togglePanel(PlayerControls.VolumePanel)
            }
            PlayerDesktopButton {
                objectName: "subtitle-button"
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_subtitles.svg"
                tooltip: UiTexts.playerSubtitles
                onClicked: layer.controls.openPanel(PlayerControls.SubtitlePanel)
            }
            PlayerDesktopButton {
                controls: layer.controls
                iconAsset: layer.controls.fill ? "assets/icons/ic_player_resize_min.svg"
                                               : "assets/icons/ic_player_resize_max.svg"
                tooltip: UiTexts.playerPictureSize
                onClicked: layer.controls.toggleFill()
            }
            PlayerDesktopButton {
                controls: layer.controls
                iconAsset: "assets/icons/ic_player_fullscreen.svg"
                selected: layer.controls.fullscreen
                tooltip: layer.controls.fullscreen ? UiTexts.playerLeaveFullscreen : UiTexts.playerFullscreen
                onClicked: layer.controls.requestToggleFullscreen()
            }
        }
    }
}
