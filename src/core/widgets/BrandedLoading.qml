import QtQuick
import QuorVanta.Core
import QuorVanta

// Full-screen loading view of the catalogue pages: the branding clip (muted, looping), the
// caller's message and a spinner. The clip box keeps its size from the first frame. The pages keep
// this view once they have loaded, only hidden: the clip plays only while it is shown.
Rectangle {
    id: root

    property string message

    color: AppTheme.black
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    BrandedLoadingState {
        id: state
        active: root.visible
    }

    readonly property real availableWidth: width > 0 ? width : (Window.window ? Window.window.width : 0)
    readonly property size box: state.clipBoxFor(availableWidth)

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 0

        Item {
            id: clipBox
            objectName: "brandedClipBox"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.box.width
            height: root.box.height

            Rectangle {
                anchors.fill: parent
                color: AppTheme.black
                visible: surface.visible
            }
            MpvVideoSurface {
                id: surface
                objectName: "brandedClipSurface"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: parent.height
                player: state.player
                visible: state.ready && state.player !== null
            }
        }

        Item { width: 1; height: 14 }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.message
            textFormat: Text.PlainText
            color: AppTheme.widgetsText
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
        }

        Item { width: 1; height: 12 }

        LoadingSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    Component.onCompleted: state.start()
    Component.onDestruction: state.close()
}
