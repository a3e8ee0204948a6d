import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// Asks before the application quits. Only its buttons and the back request close it.
Popup {
    id: dialog
    objectName: "exitDialog"

    signal quitRequested()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: null
    Overlay.modal: Rectangle { color: AppTheme.black54 }

    onOpened: yes.forceActiveFocus(Qt.PopupFocusReason)

    contentItem: TvDialogCard {
        // The back request closes it (a Shortcut, so the focused button does not take Alt+Left
        // as an arrow).
        Shortcut {
            sequences: ["Escape", "Back", "Alt+Left"]
            enabled: dialog.opened
            onActivated: dialog.close()
        }

        Text {
            width: parent.width
            text: UiTexts.exitQuestion
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: Font.Medium
        }
        Item { width: 1; height: 18 }
        Row {
            width: parent.width
            spacing: 12
            TvDialogButton {
                id: yes
                objectName: "exitYes"
                width: (parent.width - 12) / 2
                label: UiTexts.dialogYes
                onClicked: dialog.quitRequested()
            }
            TvDialogButton {
                objectName: "exitNo"
                width: (parent.width - 12) / 2
                label: UiTexts.dialogNo
                onClicked: dialog.close()
            }
        }
    }
}
