import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The error text with retry, open in the browser and back.
Column {
    id: view
    required property TvPlayerScreenState state
    spacing: 14
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Text {
        width: parent.width
        text: view.state.error
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSubtitleLarge
    }
    PlayerTextButton {
        anchors.horizontalCenter: parent.horizontalCenter
        filled: true
        iconAsset: "assets/icons/ic_player_refresh.svg"
        label: UiTexts.playerRetry
        enabled: !view.state.loading
        onClicked: view.state.retryPlayback()
    }
    PlayerTextButton {
        anchors.horizontalCenter: parent.horizontalCenter
        iconAsset: "assets/icons/ic_player_open_in_new.svg"
        label: UiTexts.playerOpenInBrowser
        onClicked: view.state.openStreamExternally()
    }
    PlayerTextButton {
        anchors.horizontalCenter: parent.horizontalCenter
        label: UiTexts.playerBack
        onClicked: view.state.exit()
    }
}
