import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// One task: header row with its status word, the progress bar, the statistics line, the error
// of a failed task and the buttons of its status.
Rectangle {
    id: card

    required property string taskId
    required property string title
    required property string quality
    required property int status
    required property string statusWord
    required property real progress
    required property bool indeterminate
    required property bool failed
    required property string statsLine
    required property string errorText

    signal pauseRequested()
    signal resumeRequested()
    signal restartRequested()
    signal openFileRequested()
    signal showInFolderRequested()
    signal removeRequested()

    // DownloadStatus: queued, downloading, paused, completed, failed.
    readonly property bool isCompleted: status === 3
    readonly property bool isActive: status === 0 || status === 1
    readonly property bool isStopped: status === 2 || status === 4

    // The row's visible button with that text, else its first (at its right end).
    function buttonFor(text) {
        let first = null
        for (let i = 0; i < taskButtons.children.length; ++i) {
            const b = taskButtons.children[i]
            if (!b.visible)
                continue
            if (b.text === text)
                return b
            first = first || b
        }
        return first
    }
    // The button that holds the focus, hidden or not.
    function focusedButton() {
        if (!taskButtons)
            return null // the card is going
        for (let i = 0; i < taskButtons.children.length; ++i) {
            const b = taskButtons.children[i]
            if (b.activeFocus)
                return b
        }
        return null
    }
    // A status that swaps the buttons would leave the focus on a hidden one, where Qt Quick keeps
    // it: it goes to the button that leads the row now.
    function _keepFocusShown() {
        const hidden = focusedButton()
        if (!hidden || hidden.visible)
            return
        const lead = buttonFor("")
        if (lead)
            lead.takeFocusAs(!hidden.keyboardFocus)
    }

    objectName: "taskCard"
    height: body.height + 32
    radius: AppTheme.radiusCard
    color: AppTheme.surface

    Column {
        id: body
        x: 18
        y: 16
        width: parent.width - 36
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            DownloadGlyph { size: 20; anchors.verticalCenter: parent.verticalCenter }
            Text {
                width: Math.min(implicitWidth, body.width - 260)
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontSubtitle
                font.bold: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: card.quality
                textFormat: Text.PlainText
                color: AppTheme.white60
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontNote
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: statusLabel.implicitWidth + 16
                height: 24
                radius: AppTheme.radiusControl
                color: card.failed ? AppTheme.downloadsDangerWash : AppTheme.accent15
                Text {
                    id: statusLabel
                    objectName: "statusWord"
                    anchors.centerIn: parent
                    text: card.statusWord
                    textFormat: Text.PlainText
                    color: card.failed ? AppTheme.downloadsDanger : AppTheme.accent
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }

        ProgressBar {
            id: bar
            width: parent.width
            from: 0
            to: 1
            value: card.progress
            indeterminate: card.indeterminate
            LayoutMirroring.enabled: false
            onIndeterminateChanged: if (!indeterminate) fill.x = 0
            background: Rectangle {
                implicitHeight: 6
                radius: AppTheme.radiusTrackWide
                color: AppTheme.white10
            }
            contentItem: Item {
                implicitHeight: 6
                clip: true
                Rectangle {
                    id: fill
                    height: parent.height
                    radius: AppTheme.radiusTrackWide
                    color: card.failed ? AppTheme.downloadsDanger : AppTheme.accent
                    width: bar.indeterminate ? parent.width * 0.3 : parent.width * bar.visualPosition
                    NumberAnimation on x {
                        running: bar.indeterminate
                        loops: Animation.Infinite
                        from: -fill.width
                        to: bar.width
                        duration: 1200
                    }
                }
            }
        }

        Text {
            objectName: "statsLine"
            visible: card.statsLine.length > 0
            width: parent.width
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            text: card.statsLine
            textFormat: Text.PlainText
            color: AppTheme.white70
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }

        Text {
            objectName: "errorText"
            visible: card.failed && card.errorText.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false // a right edge, not a mirrored left one
            text: card.errorText
            textFormat: Text.PlainText
            color: AppTheme.downloadsDangerText
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
        }

        // Mirrored: from the right edge, in the order of the status.
        Row {
            id: taskButtons
            objectName: "taskButtons"
            anchors.left: parent.left
            spacing: 8
            // Once every button of the new status has its visibility.
            onVisibleChildrenChanged: Qt.callLater(card._keepFocusShown)
            PageButton {
                visible: card.isCompleted
                text: UiTexts.downloadOpenFile
                filled: true
                onClicked: card.openFileRequested()
            }
            PageButton {
                visible: card.isActive
                text: UiTexts.downloadPause
                onClicked: card.pauseRequested()
            }
            PageButton {
                visible: card.isStopped
                text: UiTexts.downloadResume
                filled: true
                onClicked: card.resumeRequested()
            }
            PageButton {
                visible: card.isStopped
                text: UiTexts.downloadRestart
                onClicked: card.restartRequested()
            }
            PageButton {
                text: UiTexts.downloadShowInFolder
                onClicked: card.showInFolderRequested()
            }
            PageButton {
                text: UiTexts.downloadRemove
                destructive: true
                onClicked: card.removeRequested()
            }
        }
    }
}
