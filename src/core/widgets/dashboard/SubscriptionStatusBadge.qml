import QtQuick
import QuorVanta.Core

// The subscription's state in a coloured pill.
Rectangle {
    id: badge
    objectName: "subscriptionBadge"
    property alias active: style.active
    property alias label: style.label
    implicitWidth: text.implicitWidth + 36
    implicitHeight: text.implicitHeight + 16
    radius: height / 2
    color: style.fill
    border.width: 1.5
    border.color: style.border

    SubscriptionStatusBadgeStyle { id: style }
    Text {
        id: text
        anchors.centerIn: parent
        text: style.text
        textFormat: Text.PlainText
        color: style.textColor
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
        font.bold: true
    }
}
