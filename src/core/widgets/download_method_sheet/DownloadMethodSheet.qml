import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The bottom sheet that asks how to download: built-in manager, external manager, browser or
// copying the links. Opened through the navigator; each button finishes it with its method,
// which closes the sheet first, then its opener runs the action.
Popup {
    id: sheet

    property string quality

    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 640
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    onOpened: firstButton.forceActiveFocus()

    background: Rectangle {
        color: AppTheme.surface
        radius: AppTheme.radiusLarge
        Rectangle { // square lower corners
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 16
            color: parent.color
        }
    }

    contentItem: Column {
        PopupBackKeys { popup: sheet }
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        padding: 20
        topPadding: 12
        spacing: 10

        Rectangle {
            objectName: "grabHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 5
            radius: AppTheme.radiusTrackWide
            color: AppTheme.white25
        }
        Text {
            width: parent.width - 40
            text: UiTexts.methodSheetTitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false // a right edge, not a mirrored left one
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTitle
            font.bold: true
        }
        Text {
            objectName: "sheetQuality"
            width: parent.width - 40
            text: sheet.quality
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false // a right edge, not a mirrored left one
            color: AppTheme.white60
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
            elide: Text.ElideRight
        }
        Item { width: 1; height: 4 }
        MethodButton {
            id: firstButton
            objectName: "methodBuiltIn"
            width: parent.width - 40
            label: UiTexts.methodBuiltIn
            onClicked: AppNavigator.finish(sheet, "builtIn")
        }
        MethodButton {
            objectName: "methodIdm"
            width: parent.width - 40
            label: UiTexts.methodIdm
            onClicked: AppNavigator.finish(sheet, "idm")
        }
        MethodButton {
            objectName: "methodBrowser"
            width: parent.width - 40
            label: UiTexts.methodBrowser
            onClicked: AppNavigator.finish(sheet, "browser")
        }
        MethodButton {
            objectName: "methodCopy"
            width: parent.width - 40
            label: UiTexts.methodCopy
            onClicked: AppNavigator.finish(sheet, "copy")
        }
    }
}
