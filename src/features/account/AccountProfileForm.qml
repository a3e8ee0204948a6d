import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The profile's three inputs and their save, then the password change.
Column {
    id: form
    required property AccountProfilePageState pageState
    spacing: 14

    component Label: Text {
        width: form.width
        textFormat: Text.PlainText
        color: AppTheme.textSoft
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontNote
    }

    Label { text: UiTexts.profileDisplayName }
    DataPageTextField {
        objectName: "profileDisplayName"
        width: parent.width
        text: form.pageState.displayNameInput
        onTextEdited: form.pageState.displayNameInput = text
    }
    Label { text: UiTexts.profileEmail }
    DataPageTextField {
        objectName: "profileEmail"
        width: parent.width
        text: form.pageState.emailInput
        onTextEdited: form.pageState.emailInput = text
    }
    Label { text: UiTexts.profileMobile }
    DataPageTextField {
        objectName: "profileMobile"
        width: parent.width
        text: form.pageState.mobileInput
        onTextEdited: form.pageState.mobileInput = text
    }
    DataPageButton {
        anchors.left: parent.left // the right edge, mirrored
        objectName: "profileSave"
        filled: true
        text: UiTexts.profileSave
        onClicked: form.pageState.saveProfile()
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.accountBorder18 }
    Text {
        width: parent.width
        text: UiTexts.profilePasswordHeading
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTitle
        font.bold: true
    }
    Label { text: UiTexts.profileNewPassword }
    DataPageTextField {
        objectName: "profileNewPassword"
        width: parent.width
        echoMode: TextInput.Password
        passwordCharacter: "•"
        text: form.pageState.newPasswordInput
        onTextEdited: form.pageState.newPasswordInput = text
    }
    Label { text: UiTexts.profileRepeatPassword }
    DataPageTextField {
        objectName: "profileRepeatPassword"
        width: parent.width
        echoMode: TextInput.Password
        passwordCharacter: "•"
        text: form.pageState.repeatPasswordInput
        onTextEdited: form.pageState.repeatPasswordInput = text
    }
    DataPageButton {
        anchors.left: parent.left
        objectName: "profileChangePassword"
        filled: true
        enabled: !form.pageState.changingPassword
        text: UiTexts.profileChangePassword
        onClicked: form.pageState.changePassword()
    }
}
