import QtQuick
import QuorVanta.Core
import QuorVanta

// A small raised pill: a spinner while busy (it takes no press then), else a refresh icon, then
// the text. Chosen with the pointer or the keys.
TvButton {
    id: notice
    property string text
    signal tapped()

    width: row.width + 32
    height: 40
    focusRing: true
    ringRadius: AppTheme.radiusSheet
    onClicked: notice.tapped()

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusSheet
        color: AppTheme.artistsFill13Alt
        border.color: notice.hovered ? AppTheme.white25 : AppTheme.white12
    }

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
}
