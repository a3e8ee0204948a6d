import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The three-step password reset over a PasswordResetState: e-mail, five-digit code, new password.
Popup {
    id: dialog
    objectName: "passwordResetDialog"

    property PasswordResetState reset: null

    function openFor(state) {
        reset = state
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    background: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: AppTheme.black70 }

    onClosed: reset = null
    onOpened: Qt.callLater(function () { if (emailField.visible) emailField.forceActiveFocus() })

    contentItem: TvDialogCard {
        PopupBackKeys { popup: dialog }
        implicitWidth: 460

        Text {
            width: parent.width
            text: dialog.reset ? dialog.reset.title : ""
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
            font.weight: Font.Bold
        }
        Item { width: 1; height: 16 }

        AccountTextField {
            id: emailField
            objectName: "resetEmail"
            visible: dialog.reset && dialog.reset.step === 0
            width: parent.width
            placeholderText: UiTexts.resetHintEmail
            iconAsset: "assets/icons/ic_field_mail.svg"
            inputMethodHints: Qt.ImhEmailCharactersOnly
            value: dialog.reset ? dialog.reset.email : ""
            onEdited: (t) => dialog.reset.email = t
            onAccepted: dialog.reset.submit()
        }

        Text {
            visible: dialog.reset && dialog.reset.step === 1
            width: parent.width
            text: dialog.reset ? dialog.reset.codePrompt : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.white80
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
            bottomPadding: 10
        }
        AccountTextField {
            id: codeField
            objectName: "resetCode"
            visible: dialog.reset && dialog.reset.step === 1
            LayoutMirroring.enabled: false
            width: parent.width
            placeholderText: UiTexts.resetHintCode
            iconAsset: "assets/icons/ic_field_pin.svg"
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 5
            value: dialog.reset ? dialog.reset.code : ""
            onEdited: (t) => dialog.reset.code = t
            onAccepted: dialog.reset.submit()
            onVisibleChanged: if (visible) forceActiveFocus()
        }
        Text {
            visible: codeField.visible
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            LayoutMirroring.enabled: false
            text: codeField.length + "/5"
            color: AppTheme.white50
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTiny
        }

        AccountTextField {
            id: newPasswordField
            objectName: "resetPassword"
            visible: dialog.reset && dialog.reset.step === 2
            width: parent.width
            placeholderText: UiTexts.resetHintPassword
            iconAsset: "assets/icons/ic_field_lock.svg"
            echoMode: TextInput.Password
            value: dialog.reset ? dialog.reset.newPassword : ""
            onEdited: (t) => dialog.reset.newPassword = t
            onAccepted: repeatField.forceActiveFocus()
            onVisibleChanged: if (visible) forceActiveFocus()
        }
        Item { width: 1; height: newPasswordField.visible ? 10 : 0 }
        AccountTextField {
            id: repeatField
            objectName: "resetRepeat"
            visible: newPasswordField.visible
            width: parent.width
            placeholderText: UiTexts.resetHintRepeat
            iconAsset: "assets/icons/ic_field_lock.svg"
            echoMode: TextInput.Password
            value: dialog.reset ? dialog.reset.repeatPassword : ""
            onEdited: (t) => dialog.reset.repeatPassword = t
            onAccepted: dialog.reset.submit()
        }

        Text {
            objectName: "resetMessage"
            visible: dialog.reset && dialog.reset.hasMessage
            width: parent.width
            topPadding: 10
            text: dialog.reset ? dialog.reset.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }
        Item { width: 1; height: 18 }
        Row {
            width: parent.width
            spacing: 12
            AccountButton {
                objectName: "resetPrimary"
                width: (parent.width - 12) * 0.6
                filled: true
                busy: dialog.reset ? dialog.reset.busy : false
                enabled: dialog.reset ? !dialog.reset.busy : false
                label: dialog.reset ? dialog.reset.primaryLabel : ""
                onClicked: dialog.reset.submit()
            }
            AccountButton {
                objectName: "resetClose"
                width: (parent.width - 12) * 0.4
                label: UiTexts.accountClose
                onClicked: dialog.close()
            }
        }
    }
}
