import QtQuick
import QuorVanta.Core
import QuorVanta

// A rounded label of the wide page; clickable, and reachable with the keys, only while tappable.
TvButton {
    id: pill
    property string text
    property bool active: false
    property string iconAsset
    property bool tappable: false
    signal tapped()
    readonly property color tone: active ? AppTheme.accent : AppTheme.white

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 34
    activeFocusOnTab: tappable
    activatable: tappable
    // In the header: scrolled only as far as needed, which brings the page back to its top.
    ensureVisible: true
    alignment: 1
    focusRing: true
    ringRadius: AppTheme.radiusSheet
    onClicked: pill.tapped()

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusSheet
        color: AppTheme.detailFill7A72
        border.width: 1
        border.color: pill.tappable && pill.highlighted ? AppTheme.accent : AppTheme.detailBorder65A35
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SvgIcon {
            visible: pill.iconAsset.length > 0
            anchors.verticalCenter: parent.verticalCenter
            asset: pill.iconAsset
            size: 14; width: 14; height: 14
            color: pill.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textFormat: Text.PlainText
            color: pill.tone
            font.pixelSize: AppTheme.fontNote
            font.bold: true
        }
    }
    HoverHandler { enabled: pill.tappable && !pill.busy; cursorShape: Qt.PointingHandCursor }
}
