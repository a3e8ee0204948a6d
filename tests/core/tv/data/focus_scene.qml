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
        selectHandler: function() { win.activations++ }
    }
    TvFocusable {
        id: rightOfRepeatable
        x: 200; y: 20; width: 100; height: 60
        trackContent: true
        selectHandler: function() {}
    }
    TvFocusable {
        id: spaceEater
        x: 10; y: 100; width: 100; height: 60
        selectHandler: function() { win.activations++ }
        keyHandler: function(node, event) {
            return event.key === Qt.Key_Space ? TvFocus.Handled : TvFocus.Ignored
        }
    }
    TvFocusable {
        id: focusOnly
        x: 200; y: 100; width: 100; height: 60
        keyHandler: function(node, event) { win.keyAsks++; return TvFocus.Handled }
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
            selectHandler: function() {}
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
            selectHandler: function() {}
        }
    }
}
