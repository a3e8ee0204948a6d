import QtQuick
import QuorVanta.Core
import "file://@TV@"
Window {
    id: win
    width: 600; height: 300; visible: true
    property int activations: 0
    property int keyAsks: 0
    property alias repeatable: repeatable
    property alias spaceEater: spaceEater
    property alias focusOnly: focusOnly
    property alias rightOfRepeatable: rightOfRepeatable
    property alias list: list
    property alias rtlList: rtlList
    TvFocusable {
        id: repeatable
        x: 10; y: 10; width: 100; height: 60
        trackContent: true
        onActivated: win.activations++
    }
    TvFocusable {
        id: rightOfRepeatable
        x: 200; y: 20; width: 100; height: 60
        trackContent: true
    }
    TvFocusable {
        id: spaceEater
        x: 10; y: 100; width: 100; height: 60
        onActivated: win.activations++
        onKeyArrived: (event) => { if (event.key === Qt.Key_Space) event.accepted = true }
    }
    TvFocusable {
        id: focusOnly
        x: 200; y: 100; width: 100; height: 60
        activatable: false
        onKeyArrived: (event) => { win.keyAsks++; event.accepted = true }
    }
    ListView {
        id: list
        x: 0; y: 180; width: 300; height: 100
        orientation: ListView.Horizontal
        model: 20
        keyNavigationEnabled: false
        delegate: TvFocusable {
            width: 100; height: 100
            ensureVisible: true
            alignment: 0
        }
    }
    ListView {
        id: rtlList
        x: 300; y: 180; width: 300; height: 100
        LayoutMirroring.enabled: true
        orientation: ListView.Horizontal
        model: 20
        cacheBuffer: 1000
        keyNavigationEnabled: false
        delegate: TvFocusable {
            width: 100; height: 100
            ensureVisible: true
            alignment: 0
        }
    }
}
