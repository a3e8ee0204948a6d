import QtQuick
import QuorVanta
import QuorVanta.Core

// A rounded label on a card: the part or the season.
Rectangle {
    id: badge
    property alias text: label.text
    property color background: AppTheme.black
    property color foreground: AppTheme.white
    property real maxWidth: 200

    color: background
    radius: AppTheme.radiusControl
    height: label.implicitHeight + 6
    width: Math.min(maxWidth, Math.max(70, label.implicitWidth + 16))

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        color: badge.foreground
        font.pixelSize: AppTheme.fontSmall
        font.weight: Font.Medium
        lineHeight: 1.15
        elide: Text.ElideRight
        maximumLineCount: 1
        LayoutMirroring.enabled: true
    }
}
