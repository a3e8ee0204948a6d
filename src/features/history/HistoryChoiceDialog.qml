import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A modal question whose buttons close it with a choice; any other close is no choice.
Popup {
    id: dialog

    property string title
    property string text
    property bool showDeleteIcon: false
    // [{ label, choice, style: "plain" | "destructive" | "danger" }]
    property var buttons: []
    signal chosen(string choice)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 360
    modal: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    background: null
    Overlay.modal: Rectangle { color: AppTheme.black54 }
    onOpened: if (repeater.count > 0) repeater.itemAt(0).forceActiveFocus(Qt.PopupFocusReason)

    contentItem: TvDialogCard {
        objectName: "historyChoiceDialog"
        PopupBackKeys { popup: dialog }
        SvgIcon {
            visible: dialog.showDeleteIcon
            anchors.horizontalCenter: parent.horizontalCenter
            asset: "assets/icons/ic_delete.svg"
            size: 34
            color: AppTheme.errorSoft
        }
        Text {
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
            font.weight: Font.Bold
        }
        Text {
            visible: dialog.text.length > 0
            width: parent.width
            topPadding: 8
            text: dialog.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.textSoft
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
        }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            spacing: 10
            Repeater {
                id: repeater
                model: dialog.buttons
                TvDialogButton {
                    required property var modelData
                    objectName: "choice-" + modelData.choice
                    width: parent.width
                    height: 44
                    label: modelData.label
                    onClicked: {
                        dialog.chosen(modelData.choice)
                        dialog.close()
                    }
                    Rectangle {
                        anchors.fill: parent
                        z: -1
                        radius: AppTheme.radiusControl
                        visible: modelData.style !== "plain"
                        color: modelData.style === "danger" ? AppTheme.historyDanger : "transparent"
                        border.width: 1
                        border.color: AppTheme.historyDangerBorder
                    }
                }
            }
        }
    }
}
