import QtQuick
import QuorVanta.Core
import QuorVanta

// An action button of the wide page's information block: grows a little under the mouse or
// the keys, and shows the ring of keyboard focus.
TvButton {
    id: action
    property string label
    property string iconAsset
    property bool primary: false
    property bool accent: false
    signal tapped()
    readonly property color foreground: primary ? AppTheme.black : AppTheme.white

    implicitWidth: row.implicitWidth + 36
    implicitHeight: 46
    // In the header: scrolled only as far as needed, which brings the page back to its top.
    ensureVisible: true
    alignment: 1
    focusRing: true
    ringRadius: AppTheme.radiusControl
    onClicked: action.tapped()
    scale: highlighted ? 1.055 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControl
        color: action.primary ? AppTheme.accent : (action.accent ? AppTheme.detailDubbedFill : (action.highlighted ? AppTheme.detailFill20 : AppTheme.detailFill8A83))
        border.width: action.primary || action.accent ? 0 : 1
        border.color: AppTheme.detailBorder38
    }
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
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
