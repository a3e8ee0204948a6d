import QtQuick
import QuorVanta.Core
import QuorVanta

// An action button of the wide page's information block; grows a little under the mouse.
Rectangle {
    id: action
    property string label
    property string iconAsset
    property bool primary: false
    property bool accent: false
    signal tapped()
    readonly property color foreground: primary ? AppTheme.black : AppTheme.white

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 46
    radius: AppTheme.radiusControl
    color: primary ? AppTheme.accent : (accent ? AppTheme.detailDubbedFill : (hover.hovered ? AppTheme.detailFill20 : AppTheme.detailFill8A83))
    border.width: primary || accent ? 0 : 1
    border.color: AppTheme.detailBorder38
    scale: hover.hovered ? 1.055 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            asset: action.iconAsset
            size: 19; width: 19; height: 19
            color: action.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: action.label
            textFormat: Text.PlainText
            color: action.foreground
            font.pixelSize: AppTheme.fontBody
            font.bold: true
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: action.tapped() }
}
