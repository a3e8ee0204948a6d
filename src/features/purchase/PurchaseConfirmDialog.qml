import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The confirm dialog of one plan over a PurchaseConfirmState.
Popup {
    id: dialog
    objectName: "purchaseConfirmDialog"

    property PurchaseConfirmState confirm: null

    function openFor(state) {
        confirm = state
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 0
    background: null
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: AppTheme.black70 }

    // Closed any way but "ادامه پرداخت": no result.
    onClosed: {
        if (confirm)
            confirm.cancel()
        confirm = null
    }

    contentItem: TvDialogCard {
        PopupBackKeys { popup: dialog }
        implicitWidth: 460

        Text {
            width: parent.width
            text: dialog.confirm ? dialog.confirm.title : ""
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
            font.weight: Font.Bold
        }
        Item { width: 1; height: 14 }
        Text {
            visible: dialog.confirm && dialog.confirm.singleGatewayText !== ""
            width: parent.width
            text: dialog.confirm ? dialog.confirm.singleGatewayText : ""
            textFormat: Text.PlainText
            color: AppTheme.white85
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontNote
            bottomPadding: 10
        }
        Text {
            objectName: "purchaseGatewayLabel"
            width: parent.width // at the right edge: a column does not mirror its children
            visible: gateways.visible
            text: UiTexts.purchaseGatewayLabel
            textFormat: Text.PlainText
            color: AppTheme.white70
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
            bottomPadding: 4
        }
        FieldComboBox {
            id: gateways
            objectName: "purchaseGateways"
            visible: dialog.confirm && dialog.confirm.gatewayTitles.length >= 2
            width: parent.width
            model: dialog.confirm ? dialog.confirm.gatewayTitles : []
            currentIndex: dialog.confirm ? dialog.confirm.gatewayIndex : -1
            onActivated: (i) => dialog.confirm.gatewayIndex = i
        }
        Item { width: 1; height: gateways.visible ? 12 : 0 }
        Text {
            objectName: "purchaseDiscountLabel"
            width: parent.width // at the right edge: a column does not mirror its children
            text: UiTexts.purchaseDiscountLabel
            textFormat: Text.PlainText
            color: AppTheme.white70
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
            bottomPadding: 4
        }
        TextField {
            id: discount
            objectName: "purchaseDiscount"
            width: parent.width
            LayoutMirroring.enabled: false
            enabled: dialog.confirm ? !dialog.confirm.checking : false
            text: dialog.confirm ? dialog.confirm.discount : ""
            onTextEdited: dialog.confirm.discount = text
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            background: Rectangle {
                radius: AppTheme.radiusCompact
                color: AppTheme.fieldFill
                border.width: discount.activeFocus ? 2 : 1
                border.color: discount.activeFocus ? AppTheme.accent : AppTheme.white12
            }
        }
        Text {
            objectName: "purchaseValidation"
            visible: dialog.confirm && dialog.confirm.validationMessage !== ""
            width: parent.width
            topPadding: 8
            text: dialog.confirm ? dialog.confirm.validationMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: dialog.confirm && dialog.confirm.validatedCode !== "" ? AppTheme.accent : AppTheme.errorText
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSmall
        }
        Item { width: 1; height: 18 }
        Row {
            width: parent.width
            spacing: 8
            AccountButton {
                width: (parent.width - 16) / 3
                label: UiTexts.purchaseCancel
                enabled: dialog.confirm ? !dialog.confirm.checking : false
                onClicked: dialog.close()
            }
            AccountButton {
                objectName: "purchaseCheckCode"
                width: (parent.width - 16) / 3
                label: UiTexts.purchaseCheckCode
                busy: dialog.confirm ? dialog.confirm.checking : false
                enabled: dialog.confirm ? dialog.confirm.canCheck : false
                onClicked: dialog.confirm.checkCode()
            }
            AccountButton {
                objectName: "purchaseContinue"
                width: (parent.width - 16) / 3
                filled: true
                label: UiTexts.purchaseContinue
                enabled: dialog.confirm ? dialog.confirm.canContinue : false
                onClicked: {
                    const c = dialog.confirm
                    dialog.confirm = null
                    c.accept()
                    dialog.close()
                }
            }
        }
    }
}
