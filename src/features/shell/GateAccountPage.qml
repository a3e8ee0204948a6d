import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The playback gate's sign-in page on the window's stack; it closes with a flag. Every change of
// the signed-in flag goes to the gate (the shell hears it there); only a sign-in closes the page,
// and only while it is the page on top. A sign-out leaves it open.
TvAccountScreen {
    id: page
    onCloseRequested: AppNavigator.finish(page, false)
    onLoggedInReported: (loggedIn) => {
        AppNavigator.report(page, loggedIn)
        if (loggedIn && page.StackView.view && page.StackView.view.currentItem === page)
            AppNavigator.finish(page, true)
    }
}
