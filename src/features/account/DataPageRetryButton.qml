import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A text button for a failed read; its text may hold two lines.
AbstractButton {
    id: button
    objectName: "accountRetry"
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 20
    focusPolicy: Qt.StrongFocus
    FocusRing { targetRadius: 10 }
    background: Rectangle {
        radius: AppTheme.radiusCompact
        color: button.hovered ? AppTheme.accountFill14 : "transparent"
    }
    contentItem: Text {
        id: label
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        color: AppTheme.accent
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontBodyLarge
        font.bold: true
    }
}
