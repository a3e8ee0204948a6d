import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The playback gate's purchase page on the window's stack; it closes with whether a
// subscription was bought.
TvPurchaseScreen {
    id: page
    showBack: true
    onBackRequested: AppNavigator.finish(page, false)
    onPurchased: if (page.StackView.status === StackView.Active) AppNavigator.finish(page, true)
}
