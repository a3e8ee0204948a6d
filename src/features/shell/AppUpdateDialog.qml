import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The update prompt. A mandatory update cannot be dismissed: no "later", and neither a click
// outside nor the back request closes it.
Popup {
    id: dialog
    objectName: "updateDialog"

    required property AppUpdatePrompt prompt

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: prompt.mandatory ? Popup.NoAutoClose : Popup.CloseOnPressOutside
    padding: 0
    background: null
    Overlay.modal: Rectangle { color: AppTheme.black54 }

    onOpened: install.forceActiveFocus(Qt.PopupFocusReason)
    onClosed: prompt.dismiss()

    contentItem: TvDialogCard {
        // The back request closes an optional prompt (a Shortcut, so the focused button does not
        // take Alt+Left as an arrow).
        Shortcut {
            sequences: ["Escape", "Back", "Alt+Left"]
            enabled: dialog.opened
            onActivated: if (!dialog.prompt.mandatory) dialog.close()
        }

        Text {
            width: parent.width
            text: dialog.prompt.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitle
            font.weight: Font.Bold
        }
        Item { width: 1; height: 10 }
        Text {
            width: parent.width
            text: dialog.prompt.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: AppTheme.white78
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
        }
        Column {
            width: parent.width
            visible: dialog.prompt.downloading
            Item { width: 1; height: 12 }
            Rectangle {
                objectName: "updateProgressTrack"
                width: parent.width
                height: 6
                radius: AppTheme.radiusTrackWide
                color: AppTheme.white12
                Rectangle {
                    // The value grows from the start edge.
                    anchors.left: parent.left // mirrored: the right edge
                    height: parent.height
                    radius: AppTheme.radiusTrackWide
                    width: parent.width * Math.max(0, Math.min(1, dialog.prompt.progress))
                    color: AppTheme.accent
                }
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "updatePercent"
                width: parent.width
                text: dialog.prompt.percentText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.white65
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTiny
            }
        }
        Column {
            width: parent.width
            visible: dialog.prompt.error.length > 0
            Item { width: 1; height: 8 }
            Text {
                objectName: "updateError"
                width: parent.width
                text: dialog.prompt.error
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: AppTheme.errorText
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSmall
            }
        }
        Item { width: 1; height: 14 }
        TvDialogButton {
            id: install
            objectName: "updateInstall"
            width: parent.width
            label: UiTexts.updateInstall
            onClicked: dialog.prompt.install()
        }
        Column {
            width: parent.width
            visible: !dialog.prompt.mandatory
            Item { width: 1; height: 8 }
            TvDialogButton {
                objectName: "updateLater"
                width: parent.width
                label: UiTexts.updateLater
                onClicked: dialog.close()
            }
        }
    }
}
