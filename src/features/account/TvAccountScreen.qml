import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account page: a spinner while the session is restored or the account read, the signed-in
// page, a retry when the account could not be read, the QR sign-in, or the sign-in and
// registration form. It reports a change of the signed-in flag and a request to leave.
Item {
    id: root
    objectName: "tvAccountScreen"

    signal loggedInReported(bool loggedIn)
    signal closeRequested()
    property bool isLoggedIn: false
    property bool restoringSession: false
    property bool startWithQr: false
    property string tabKey
    // The signed-in view.
    property Component signedInPage: defaultSignedIn

    readonly property TvAccountScreenState screen: screenState

    TvAccountScreenState {
        id: screenState
        isLoggedIn: root.isLoggedIn
        restoringSession: root.restoringSession
        startWithQr: root.startWithQr
        onLoggedInReported: (flag) => root.loggedInReported(flag)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
    }

    Loader {
        id: body
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (screenState.view) {
            case TvAccountScreenState.LoadingView: return loadingView
            case TvAccountScreenState.SignedInView: return root.signedInPage
            case TvAccountScreenState.RetryView: return retryView
            case TvAccountScreenState.QrView: return qrView
            default: return formView
            }
        }
    }

    Component {
        id: loadingView
        Item {
            LoadingSpinner {
                anchors.centerIn: parent
                width: 36
                height: 36
            }
        }
    }

    Component {
        id: retryView
        Item {
            AccountButton {
                anchors.centerIn: parent
                label: UiTexts.accountLoadRetry
                autofocus: true
                onClicked: screenState.retryAccount()
            }
        }
    }

    Component {
        id: formView
        AccountLoginForm {
            screen: screenState
            onCloseRequested: root.closeRequested()
            onForgotPassword: resetDialog.openFor(screenState.openPasswordReset())
        }
    }

    Component {
        id: qrView
        AccountQrView {
            screen: screenState
            onCloseRequested: root.closeRequested()
        }
    }

    Component {
        id: defaultSignedIn
        AccountDashboard {
            screen: screenState
        }
    }

    PasswordResetDialog {
        id: resetDialog
        onClosed: screenState.closePasswordReset()
    }
    Connections {
        target: screenState
        function onPasswordResetChanged() {
            if (!screenState.passwordReset && resetDialog.opened)
                resetDialog.close()
        }
    }
}
