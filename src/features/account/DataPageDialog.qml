import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// A modal card over the window for the account pages' dialogs. Dismissing it counts as its
// cancel answer.
Popup {
    id: dialog
    default property alias content: column.data
    property int cardWidth: 460
    property color shade: AppTheme.black60
    // The card's greatest height; its content scrolls beyond it (and beyond the window).
    property real maxCardHeight: Infinity
    // The field that takes the keys when the card opens, so typing needs no click first.
    property Item firstField: null

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(cardWidth, (parent ? parent.width : cardWidth) - 40)
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: dialog.shade }
    onOpened: if (firstField) firstField.forceActiveFocus()

    background: Rectangle {
        radius: AppTheme.radiusDialog
        color: AppTheme.accountFill10
        border.color: AppTheme.accountBorder20
    }
    contentItem: Flickable {
        PopupBackKeys { popup: dialog }
        implicitHeight: Math.min(column.implicitHeight + 48, dialog.maxCardHeight,
                                 dialog.parent ? dialog.parent.height - 60 : 600)
        contentHeight: column.implicitHeight + 48
        clip: true
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        Column {
            id: column
            x: 24
            y: 24
            width: dialog.width - 48
            spacing: 14
        }
    }
}
