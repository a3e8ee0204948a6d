import QtQuick
import QuorVanta.Core

// How much of the subscription is used, on an open dial; the label shows the value as sent.
Item {
    id: gauge
    objectName: "subscriptionGauge"
    property int percent: 0
    width: 250
    height: 140

    GaugePainterItem {
        objectName: "gaugePainter"
        // Taller than the gauge: the arc's ends reach below its box, into the badge's space.
        width: 250
        height: 180
        progress: Math.max(0, Math.min(100, gauge.percent)) / 100
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 22
        text: gauge.percent + "%"
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontGauge
        font.bold: true
    }
}
