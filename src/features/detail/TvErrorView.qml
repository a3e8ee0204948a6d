import QtQuick
import QuorVanta.Core
import QuorVanta

// The message of a failed load over its retry button, which takes the focus when shown.
Item {
    id: view
    property string message
    signal retry()

    Column {
        anchors.centerIn: parent
        spacing: 16
        Text {
            objectName: "detailErrorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.message
            textFormat: Text.PlainText
            color: AppTheme.error
            font.pixelSize: AppTheme.fontSubtitle
        }
        TvFocusable {
            id: button
            objectName: "detailRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.implicitWidth + 48
            height: 48
            onActivated: view.retry()
            Rectangle {
                anchors.fill: parent
                radius: AppTheme.radiusControl
                color: button.highlighted ? AppTheme.accent16 : AppTheme.panelFill
                border.width: button.highlighted ? 2 : 1
                border.color: button.highlighted ? AppTheme.accent : AppTheme.white10
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: UiTexts.detailRetry
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontBody
            }
        }
    }
    onVisibleChanged: if (visible) TvFocus.focusLater(button)
}
