import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// The full-screen player: the active player's picture, the next one opening beneath it, and a
// minimal control row. Times run left to right inside the right-to-left interface.
Item {
    id: root
    required property TvPlayerScreenState state
    signal closed()

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle { anchors.fill: parent; color: "black" }

    // Two surfaces: a player keeps its surface for life, so a switch never cuts the picture.
    function place(p) {
        if (!p || surfaceA.player === p || surfaceB.player === p)
            return
        if (surfaceA.player !== null && surfaceA.player === root.state.videoController)
            surfaceB.player = p
        else
            surfaceA.player = p
    }
    Connections {
        target: root.state
        function onPendingPlayerChanged() { root.place(root.state.pendingPlayer) }
        function onChanged() { root.place(root.state.videoController) }
        function onCloseRequested() { root.closed() }
    }

    MpvVideoSurface {
        id: surfaceA
        anchors.fill: parent
        z: player !== null && player === root.state.videoController ? 1 : 0
        visible: player !== null && !root.state.hasError
    }
    MpvVideoSurface {
        id: surfaceB
        anchors.fill: parent
        z: player !== null && player === root.state.videoController ? 1 : 0
        visible: player !== null && !root.state.hasError
    }

    BusyIndicator {
        z: 2
        anchors.centerIn: parent
        running: root.state.loading || root.state.buffering
        visible: running
    }

    function timeText(ms) {
        const s = Math.max(0, Math.floor(ms / 1000))
        const m = Math.floor(s / 60)
        return m + ":" + String(s % 60).padStart(2, "0")
    }

    Row {
        z: 3
        visible: root.state.ready && !root.state.hasError
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 12
        Button {
            text: root.state.playing ? "\u23F8" : "\u25B6"
            onClicked: root.state.togglePause()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.timeText(root.state.positionMs) + " / " + root.timeText(root.state.durationMs)
            textFormat: Text.PlainText
            color: "white"
        }
        Slider {
            width: parent.width - 260
            from: 0
            to: Math.max(1, root.state.durationMs)
            value: root.state.positionMs
            onMoved: root.state.seekMs(value)
        }
        Button {
            text: "\u2715"
            onClicked: root.state.exit()
        }
    }

    Column {
        z: 3
        visible: root.state.hasError
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.state.error
            textFormat: Text.PlainText
            color: AppTheme.error
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            LayoutMirroring.enabled: true
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Button { text: "\u21BB"; onClicked: root.state.retryPlayback() }
            Button { text: "\u2197"; onClicked: root.state.openStreamExternally() }
            Button { text: "\u2715"; onClicked: root.state.exit() }
        }
    }

    Component.onCompleted: {
        root.state.window = Window.window
        root.state.start()
    }
    Component.onDestruction: root.state.close()
}
