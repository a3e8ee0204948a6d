import QtQuick
import QuorVanta.Core

// A thin indeterminate bar in the accent colour while a long choice runs.
Item {
    id: bar
    width: parent ? parent.width : 300
    height: visible ? 3 : 0
    clip: true
    Rectangle {
        id: runner
        width: bar.width / 3
        height: 3
        radius: 1.5
        color: AppTheme.accent
        NumberAnimation on x {
            from: -runner.width
            to: bar.width
            duration: 1100
            loops: Animation.Infinite
            running: bar.visible
        }
    }
}
