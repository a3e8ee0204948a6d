import QtQuick
import QuorVanta.Core
import QuorVanta

// A text button for a failed read; its text may hold two lines.
TvButton {
    id: button
    property string text
    objectName: "accountRetry"
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 20
    focusRing: true
    ringRadius: AppTheme.radiusCompact
    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusCompact
        color: button.hovered ? AppTheme.accountFill14 : "transparent"
    }
    Text {
        id: label
        anchors.fill: parent
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.accent
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBodyLarge
        font.bold: true
    }
}
