import QtQuick
import QuorVanta.Core
import QuorVanta

// The account tab ("account", and "qr" starting in the QR sign-in) over the shell's signed-in flag.
TvAccountScreen {
    property TvShellState shell: null

    isLoggedIn: shell ? shell.loggedIn : false
    restoringSession: shell ? shell.restoringSession : false
    startWithQr: tabKey === "qr"
    onLoggedInReported: (value) => { if (shell) shell.setLoggedIn(value) }
    onCloseRequested: if (shell) shell.navigateFromMenu("home")
}
