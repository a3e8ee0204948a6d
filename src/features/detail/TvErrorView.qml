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
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.message
            textFormat: Text.PlainText
            color: AppTheme.error
            font.pixelSize: 16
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
                radius: 12
                color: button.highlighted ? Qt.rgba(0.96, 0.68, 0.07, 0.16) : "#141920"
                border.width: button.highlighted ? 2 : 1
                border.color: button.highlighted ? AppTheme.accent : Qt.rgba(1, 1, 1, 0.1)
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: UiTexts.detailRetry
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
            }
        }
    }
    onVisibleChanged: if (visible) TvFocus.focusLater(button)
}
