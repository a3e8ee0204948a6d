import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The playback gate's question: an icon, a title, a line, "بعداً" and the focused accept button.
// Opened through the navigator; accepting finishes it with true. Back, a click outside and
// "بعداً" close it without a value, which declines.
Popup {
    id: dialog
    objectName: "playbackQuestionDialog"

    property PlaybackQuestion question: null

    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    background: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: AppTheme.black60 }

    onOpened: accept.forceActiveFocus(Qt.PopupFocusReason)

    contentItem: TvDialogCard {
        implicitWidth: 400

        PopupBackKeys { popup: dialog }

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            asset: dialog.question ? dialog.question.iconAsset : ""
            size: 40
            width: 40
            height: 40
            color: AppTheme.accent
        }
        Item { width: 1; height: 12 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.question ? dialog.question.title : ""
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
            font.weight: Font.Bold
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: dialog.question ? dialog.question.text : ""
            textFormat: Text.PlainText
            color: AppTheme.white80
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
        }
        Item { width: 1; height: 18 }
        Row {
            width: parent.width
            spacing: 12
            AccountButton {
                id: accept
                objectName: "playbackQuestionAccept"
                width: (parent.width - 12) / 2
                filled: true
                label: dialog.question ? dialog.question.acceptLabel : ""
                onClicked: AppNavigator.finish(dialog, true)
            }
            AccountButton {
                objectName: "playbackQuestionLater"
                width: (parent.width - 12) / 2
                label: dialog.question ? dialog.question.laterLabel : ""
                onClicked: dialog.close()
            }
        }
    }
}
