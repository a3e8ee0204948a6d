import QtQuick
import QuorVanta.Core

// The notice line at the bottom of the window; NoticeHost decides what and how long. A notice
// of work under way has a spinner before its text.
Item {
    id: bar
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 32
    height: card.height
    z: 1000
    visible: opacity > 0
    opacity: NoticeHost.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: AppTheme.themeAnimationMs } }

    Rectangle {
        id: card
        objectName: "noticeCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(content.implicitWidth + 40, bar.width - 48)
        height: Math.max(label.implicitHeight, spinner.height) + 20
        radius: AppTheme.radiusCompact
        color: AppTheme.surface
        border.color: AppTheme.white12

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 12
            // Right to left as the window: the spinner goes on the right.
            LayoutMirroring.enabled: true

            // A three-quarter ring, 16 px with a 2 px stroke, turning.
            Canvas {
                id: spinner
                objectName: "noticeSpinner"
                visible: NoticeHost.busy
                width: visible ? 16 : 0
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 2
                    ctx.lineCap = "round"
                    ctx.strokeStyle = AppTheme.accent
                    ctx.beginPath()
                    ctx.arc(8, 8, 7, 0, Math.PI * 1.5)
                    ctx.stroke()
                }
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                    running: spinner.visible && bar.visible
                }
            }
            Text {
                id: label
                width: Math.min(implicitWidth, bar.width - 88 - (spinner.visible ? 28 : 0))
                anchors.verticalCenter: parent.verticalCenter
                // A notice that opens with a Latin word ("IDM ...") is still a right-to-left sentence.
                text: BidiText.rtlLine(NoticeHost.text)
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
