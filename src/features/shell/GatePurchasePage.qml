import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The playback gate's purchase page on the window's stack; it closes with whether a
// subscription was bought.
TvPurchaseScreen {
    id: page
    backHandler: function () { AppNavigator.finish(page, false) }
    purchasedHandler: function () {
        if (page.StackView.status === StackView.Active)
            AppNavigator.finish(page, true)
    }
}
