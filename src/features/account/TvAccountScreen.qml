import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account page: a spinner while the session is restored or the account read, the signed-in
// page, a retry when the account could not be read, the QR sign-in, or the sign-in and
// registration form. Handlers are plain functions: loggedInHandler(flag) and closeHandler().
Item {
    id: root
    objectName: "tvAccountScreen"

    property var loggedInHandler: null
    property var closeHandler: null
    property bool isLoggedIn: false
    property bool restoringSession: false
    property bool startWithQr: false
    property string tabKey
    // The signed-in view.
    property Component signedInPage: defaultSignedIn

    readonly property TvAccountScreenState screen: screenState

    function close() {
        if (root.closeHandler)
            root.closeHandler()
    }

    TvAccountScreenState {
        id: screenState
        isLoggedIn: root.isLoggedIn
        restoringSession: root.restoringSession
        startWithQr: root.startWithQr
        onLoggedInReported: (flag) => { if (root.loggedInHandler) root.loggedInHandler(flag) }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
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
                onPressed: screenState.retryAccount()
            }
        }
    }

    Component {
        id: formView
        AccountLoginForm {
            screen: screenState
            onCloseRequested: root.close()
            onForgotPassword: resetDialog.openFor(screenState.openPasswordReset())
        }
    }

    Component {
        id: qrView
        AccountQrView {
            screen: screenState
            onCloseRequested: root.close()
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
