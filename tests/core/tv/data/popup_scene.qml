import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import "file://@TV@"

// A focusable element under a modal popup that holds another, which may close the popup.
Window {
    id: win
    width: 400; height: 400; visible: true
    property int under: 0
    property int over: 0
    property bool closes: false
    property alias popup: popup
    property alias overElement: overElement
    TvFocusable {
        anchors.fill: parent
        onActivated: win.under++
    }
    Popup {
        id: popup
        x: 50; y: 50; width: 300; height: 300
        modal: true
        contentItem: Item {
            TvFocusable {
                id: overElement
                width: 120; height: 120
                onActivated: {
                    win.over++
                    if (win.closes)
                        popup.close()
                }
            }
        }
    }
}
