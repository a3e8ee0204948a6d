import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The sign-in and registration form: a 760 px card, centred and scrollable.
Flickable {
    id: form
    objectName: "accountLoginForm"

    required property TvAccountScreenState screen
    signal closeRequested()
    signal forgotPassword()

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 64)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: Math.min(760, form.width - 48)
        x: (form.width - width) / 2
        y: Math.max(32, (form.height - implicitHeight) / 2)
        spacing: 14

        Item {
            width: parent.width
            height: 40
            Text {
                anchors.right: parent.right
                LayoutMirroring.enabled: false
                anchors.verticalCenter: parent.verticalCenter
                text: form.screen.registerMode ? UiTexts.accountTitleRegister : UiTexts.accountTitleLogin
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontHeadline
                font.weight: Font.Bold
            }
            AccountIconButton {
                objectName: "accountClose"
                LayoutMirroring.enabled: false
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconAsset: "assets/icons/ic_close.svg"
                tooltip: UiTexts.accountClose
                onClicked: form.closeRequested()
            }
        }

        Rectangle {
            width: parent.width
            height: card.implicitHeight + 48
            radius: AppTheme.radiusLarge
            color: AppTheme.retryButtonFill
            border.color: AppTheme.white08

            Column {
                id: card
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 14

                // The mode switch: join on the left, sign in on the right. Listed from the right
                // and mirrored, so that Tab takes them in reading order.
                Row {
                    id: modeSwitch
                    width: parent.width
                    height: 56
                    spacing: 8
                    AccountButton {
                        objectName: "modeLogin"
                        width: (parent.width - 8) / 2
                        height: 56
                        label: UiTexts.accountModeLogin
                        filled: !form.screen.registerMode
                        onClicked: form.screen.registerMode = false
                    }
                    AccountButton {
                        objectName: "modeRegister"
                        width: (parent.width - 8) / 2
                        height: 56
                        label: UiTexts.accountTitleRegister
                        filled: form.screen.registerMode
                        onClicked: form.screen.registerMode = true
                    }
                }

                AccountTextField {
                    id: identifierField
                    objectName: "identifierField"
                    width: parent.width
                    placeholderText: form.screen.registerMode ? UiTexts.accountHintUsername
                                                              : UiTexts.accountHintIdentifier
                    iconAsset: "assets/icons/ic_field_at.svg"
                    value: form.screen.identifier
                    inputFilter: form.screen.filterIdentifierInput
                    onEdited: (t) => form.screen.identifier = t
                    onAccepted: (emailField.visible ? emailField : passwordField).forceActiveFocus()
                    trailingItem: AccountIconButton {
                        iconAsset: "assets/icons/ic_field_paste.svg"
                        tooltip: UiTexts.accountPasteIdentifier
                        enabled: !form.screen.busy
                        onClicked: form.screen.pasteCredential("identifier")
                    }
                }
                AccountTextField {
                    id: emailField
                    objectName: "emailField"
                    visible: form.screen.registerMode
                    width: parent.width
                    placeholderText: UiTexts.accountHintEmail
                    iconAsset: "assets/icons/ic_field_mail.svg"
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    value: form.screen.email
                    onEdited: (t) => form.screen.email = t
                    onAccepted: mobileField.forceActiveFocus()
                }
                AccountTextField {
                    id: mobileField
                    objectName: "mobileField"
                    visible: form.screen.registerMode
                    width: parent.width
                    placeholderText: UiTexts.accountHintMobile
                    iconAsset: "assets/icons/ic_field_phone.svg"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    value: form.screen.mobile
                    onEdited: (t) => form.screen.mobile = t
                    onAccepted: passwordField.forceActiveFocus()
                }
                AccountTextField {
                    id: passwordField
                    objectName: "passwordField"
                    width: parent.width
                    placeholderText: UiTexts.accountHintPassword
                    iconAsset: "assets/icons/ic_field_key.svg"
                    echoMode: TextInput.Password
                    value: form.screen.password
                    inputFilter: form.screen.filterPasswordInput
                    onEdited: (t) => form.screen.password = t
                    onAccepted: form.screen.submit()
                    trailingItem: AccountIconButton {
                        iconAsset: "assets/icons/ic_field_paste.svg"
                        tooltip: UiTexts.accountPastePassword
                        enabled: !form.screen.busy
                        onClicked: form.screen.pasteCredential("password")
                    }
                }

                Text {
                    objectName: "accountMessage"
                    visible: form.screen.hasMessage
                    width: parent.width
                    text: form.screen.message
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: AppTheme.errorText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                }

                AccountButton {
                    id: submitButton
                    objectName: "accountSubmit"
                    width: parent.width
                    height: 50
                    filled: true
                    busy: form.screen.busy
                    enabled: !form.screen.busy
                    label: form.screen.registerMode ? UiTexts.accountTitleRegister : UiTexts.accountTitleLogin
                    onClicked: form.screen.submit()
                }

                // The QR sign-in on the left, the reset on the right, listed as above.
                Row {
                    visible: !form.screen.registerMode
                    width: parent.width
                    spacing: 8
                    AccountButton {
                        objectName: "accountForgot"
                        width: (parent.width - 8) / 2
                        label: UiTexts.accountForgotPassword
                        enabled: !form.screen.busy
                        onClicked: form.forgotPassword()
                    }
                    AccountButton {
                        objectName: "accountQrStart"
                        width: (parent.width - 8) / 2
                        label: UiTexts.accountQrButton
                        enabled: !form.screen.busy
                        onClicked: form.screen.startQrLogin()
                    }
                }
            }
        }
    }

    Connections {
        target: form.screen
        function onFieldPasted(field) {
            const target = field === "identifier" ? identifierField : passwordField
            target.cursorPosition = target.text.length
        }
    }

    Component.onCompleted: TvFocus.focusLater(identifierField)
}
