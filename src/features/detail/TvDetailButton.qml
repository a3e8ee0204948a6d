import QtQuick
import QuorVanta.Core
import QuorVanta

// The compact page's focusable button: icon, gap, label; primary in the accent colour.
TvButton {
    id: button
    property string label
    property string iconAsset
    property bool primary: false
    // Reached by the arrows from the rows below the hero, it comes back into sight.
    ensureVisible: true
    alignment: 0.5
    width: row.implicitWidth + 36
    height: 48

    readonly property color foreground: primary ? AppTheme.detailOnAccent : AppTheme.white

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCard
        color: button.primary ? AppTheme.accent : (button.highlighted ? AppTheme.accent10 : AppTheme.detailFill5A80)
        border.width: button.highlighted ? 2 : 1
        border.color: button.highlighted ? AppTheme.accent : (button.primary ? "transparent" : AppTheme.black14)
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            asset: button.iconAsset
            size: 18
            width: 18
            height: 18
            color: button.foreground
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textFormat: Text.PlainText
            color: button.foreground
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
            lineHeight: 1
        }
    }
}
