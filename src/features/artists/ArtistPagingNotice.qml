import QtQuick
import QuorVanta.Core
import QuorVanta

// A small raised pill: a spinner while busy, else a refresh icon, then the text.
Rectangle {
    id: notice
    property string text
    property bool busy: false
    signal tapped()

    width: row.width + 32
    height: 40
    radius: AppTheme.radiusSheet
    color: AppTheme.artistsFill13Alt
    border.color: AppTheme.white12

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        LoadingSpinner { visible: notice.busy; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
        SvgIcon {
            visible: !notice.busy
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/icons/ic_player_refresh.svg"
            size: 18
            width: 18
            height: 18
            color: AppTheme.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: notice.text
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }
    }
    TapHandler { onTapped: notice.tapped() }
}
