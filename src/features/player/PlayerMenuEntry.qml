import QtQuick
import QuorVanta.Core
import QuorVanta

// A panel row: the icon (a check or a radio circle without one of its own), the title and an
// optional line under it. Without an action the row is inert.
TvButton {
    id: entry
    property string title
    property string subtitle
    property string iconAsset
    property bool selected: false
    property bool inert: false

    width: parent ? parent.width : 300
    implicitHeight: Math.max(46, texts.implicitHeight + 16)
    enabled: !inert
    Accessible.name: title
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCompact
        color: entry.selected ? AppTheme.playerFill15
                              : (entry.highlighted ? AppTheme.white06 : "transparent")
        border.width: entry.activeFocus ? 1 : 0
        border.color: AppTheme.white40
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            asset: entry.iconAsset.length > 0 ? entry.iconAsset
                                              : (entry.selected ? "assets/icons/ic_player_check_circle.svg"
                                                                : "assets/icons/ic_player_radio.svg")
            size: 20; width: 20; height: 20
            color: entry.selected ? AppTheme.accent : AppTheme.white60
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            // Latin and digit titles too sit at the panel's start edge (the right, mirrored).
            Text {
                objectName: "entry-title"
                width: parent.width
                text: entry.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                visible: entry.subtitle.length > 0
                width: parent.width
                text: entry.subtitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                color: AppTheme.white70
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
        }
    }
}
