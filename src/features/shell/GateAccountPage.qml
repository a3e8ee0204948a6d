import QtQuick
import QuorVanta.Core
import QuorVanta

// The playback gate's sign-in page on the window's stack; it closes with a flag. The gate itself
// hears the page's sign-ins and closes it.
TvAccountScreen {
    id: page
    onCloseRequested: AppNavigator.finish(page, false)
}
