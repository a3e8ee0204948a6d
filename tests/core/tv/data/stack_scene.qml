import QtQuick
import QtQuick.Controls
import QuorVanta.Core
// A stack that reports its pages as the app's stacks do; `takeFirst` as the shell's own stack
// (a pushed page's first element takes the keys) or the window's (the page chooses).
Window {
    id: win
    width: 400; height: 300; visible: true
    property bool takeFirst: true
    property alias stack: stack
    property alias opener: opener
    function push() { stack.push(page) }
    function pop() { stack.pop() }
    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        property Item _shown: null
        onCurrentItemChanged: {
            const previous = _shown
            _shown = currentItem
            TvFocus.pageShown(previous, currentItem, win.takeFirst && depth > 1)
        }
        initialItem: Item {
            objectName: "under"
            Item { x: 10; y: 10; width: 40; height: 40; activeFocusOnTab: true }
            Item { id: opener; objectName: "opener"; x: 10; y: 150; width: 40; height: 40; activeFocusOnTab: true }
        }
    }
    Component {
        id: page
        Item {
            objectName: "over"
            Item { objectName: "first"; x: 10; y: 10; width: 40; height: 40; activeFocusOnTab: true }
        }
    }
}
