import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The full-screen player, a stack of layers: the error view, the video or the preparing view,
// the buffering spinner, the controls, the switching chip, and a panel over a dim layer. The
// active player's picture and the next one opening beneath it each keep a surface of their own.
// Rows that carry time or direction run left to right inside the right-to-left interface.
FocusScope {
    id: root
    // What the caller opens the player with (AppNavigator.openPlayer args).
    property var stream
    property var postId: null
    // The screen's state; made here from the inputs unless the opener hands one in.
    property TvPlayerScreenState state: ownState
    signal closed()

    readonly property alias controls: controls

    focus: true

    TvPlayerScreenState {
        id: ownState
        stream: root.stream
        postId: root.postId
    }

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    PlayerControls {
        id: controls
        screen: root.state
        onFocusScreen: keyNode.forceActiveFocus()
    }

    Rectangle { anchors.fill: parent; color: AppTheme.black }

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
        function onCloseRequested() {
            root.closed()
            // Awaited or not (openPlayer), the navigator takes the page off its stack.
            AppNavigator.close(root)
        }
        function onNotice(text) { NoticeHost.show(text) }
    }

    FocusScope {
        id: keyNode
        objectName: "desktop-player"
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            event.accepted = controls.keyPressed(event.key, event.isAutoRepeat, event.nativeScanCode)
            // Inside a panel the arrows move between its rows.
            if (!event.accepted && controls.panel !== PlayerControls.NoPanel && TvFocus.arrowDirection(event.key) >= 0)
                event.accepted = TvFocus.moveFocus(Window.activeFocusItem, event.key)
        }

        // Pointer: any movement shows the controls; the cursor hides in full screen with them.
        HoverHandler {
            cursorShape: controls.cursorHidden ? Qt.BlankCursor : Qt.ArrowCursor
            onPointChanged: controls.onControlHover(point.position.x, point.position.y)
            onHoveredChanged: if (!hovered) controls.onPointerExit()
        }

        // 1. The base: error, video, or preparing.
        Item {
            id: video
            anchors.fill: parent
            visible: root.state.ready && !root.state.hasError
            MpvVideoSurface {
                id: surfaceA
                anchors.fill: parent
                z: player !== null && player === root.state.videoController ? 1 : 0
                visible: player !== null
            }
            MpvVideoSurface {
                id: surfaceB
                anchors.fill: parent
                z: player !== null && player === root.state.videoController ? 1 : 0
                visible: player !== null
            }
            TapHandler {
                onSingleTapped: controls.onVideoTap()
                onDoubleTapped: controls.requestToggleFullscreen()
            }
        }

        Column {
            anchors.centerIn: parent
            visible: !root.state.ready && !root.state.hasError
            spacing: 16
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                palette.dark: AppTheme.accent
                running: parent.visible
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: UiTexts.playerPreparing
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitle
            }
        }

        PlayerErrorView {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)
            visible: root.state.hasError
            state: root.state
        }

        // 2. Buffering.
        BusyIndicator {
            anchors.centerIn: parent
            palette.dark: AppTheme.accent
            running: root.state.ready && root.state.buffering && !root.state.hasError
            visible: running
        }

        // 3. Controls.
        PlayerControlLayer {
            id: controlLayer
            anchors.fill: parent
            visible: controls.controlLayerShown
            controls: controls
            state: root.state
        }

        // 4. A new source being prepared while the old one plays on.
        Rectangle {
            visible: root.state.loading && root.state.ready
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 14
            width: chipRow.implicitWidth + 28
            height: 36
            radius: AppTheme.radiusLargeWide
            color: AppTheme.black72
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 10
                LayoutMirroring.enabled: true
                BusyIndicator {
                    width: 20; height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    palette.dark: AppTheme.accent
                    running: parent.visible
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: UiTexts.playerPreparingNewVersion
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontNote
                }
            }
        }

        // 5. The open panel over a dim layer that closes it on a tap.
        Rectangle {
            anchors.fill: parent
            visible: controls.panel !== PlayerControls.NoPanel && !root.state.hasError
            color: AppTheme.black45
            MouseArea {
                anchors.fill: parent
                onClicked: controls.closePlayerPanel()
            }
            PlayerPanelOverlay {
                anchors.fill: parent
                anchors.margins: 12
                controls: controls
                state: root.state
            }
        }
    }

    // The window the page is shown in, also when it gets one only after it was made.
    readonly property var hostWindow: Window.window
    onHostWindowChanged: root.state.window = hostWindow

    Component.onCompleted: {
        root.state.window = Window.window
        root.state.start()
        TvFocus.focusLater(keyNode)
    }
    Component.onDestruction: root.state.close()
}
