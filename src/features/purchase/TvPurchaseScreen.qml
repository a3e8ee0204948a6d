import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The purchase screen: the plans grid, the confirm dialog and the payment panel. With showBack,
// a top bar with a back arrow that asks to leave; it reports a completed purchase.
Item {
    id: root
    objectName: "tvPurchaseScreen"

    property bool showBack: false
    signal backRequested()
    signal purchased()
    property string tabKey

    readonly property TvPurchaseScreenState screen: screenState

    TvPurchaseScreenState {
        id: screenState
        onPurchaseCompleted: root.purchased()
        onConfirmChanged: if (confirm) confirmDialog.openFor(confirm)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
    }

    Item {
        id: topBar
        visible: root.showBack
        width: parent.width
        height: visible ? 56 : 0
        AccountIconButton {
            objectName: "purchaseBackArrow"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            iconAsset: "assets/icons/ic_header_back.svg"
            onClicked: root.backRequested()
        }
        Text {
            anchors.centerIn: parent
            text: UiTexts.purchaseTitle
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
            font.weight: Font.Bold
        }
    }

    Item {
        id: plansView
        visible: !screenState.hasOrder
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            id: head
            x: 28
            y: 20
            width: parent.width - 56
            spacing: 8
            Text {
                width: parent.width
                text: UiTexts.purchaseTitle
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitleLarge
                font.weight: Font.Bold
            }
            ProgressBar {
                id: busyBar
                objectName: "purchaseBusy"
                visible: screenState.busy
                width: parent.width
                height: 2
                indeterminate: true
                // A thin accent sweep over a faint track, in place of the style's thick grey bar.
                background: Rectangle { implicitHeight: 2; color: AppTheme.accent18 }
                contentItem: Item {
                    implicitHeight: 2
                    clip: true
                    Rectangle {
                        id: sweep
                        objectName: "purchaseBusySweep"
                        width: parent.width / 3
                        height: 2
                        color: AppTheme.accent
                        NumberAnimation on x {
                            from: -sweep.width
                            to: busyBar.width
                            duration: 1100
                            loops: Animation.Infinite
                            running: busyBar.visible
                        }
                    }
                }
            }
            Text {
                objectName: "purchaseStatus"
                visible: screenState.hasStatusMessage
                width: parent.width
                text: screenState.statusMessage
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: screenState.purchased ? AppTheme.accent : AppTheme.errorText
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontNote
            }
        }

        LoadingSpinner {
            anchors.centerIn: parent
            visible: !screenState.plansLoaded && screenState.plansError.length === 0
            width: 36
            height: 36
        }
        TvErrorView {
            objectName: "purchasePlansError"
            anchors.fill: parent
            z: 1 // over the empty grid, which would take its clicks
            visible: screenState.plansError.length > 0
            message: screenState.plansError
            onRetry: screenState.load()
        }
        Text {
            anchors.centerIn: parent
            visible: screenState.plansLoaded && screenState.plans.length === 0
            text: UiTexts.purchaseNoPlans
            textFormat: Text.PlainText
            color: AppTheme.white70
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBodyLarge
        }

        GridView {
            id: grid
            objectName: "purchasePlans"
            readonly property int columns: screenState.columnsFor(plansView.width)
            property int chosen: -1
            x: 28
            anchors.top: head.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            // Each cell holds a card and the 12 px gap after it; the last gap reaches into the
            // margin, so that the view fits every column (it puts as many in a row as whole
            // cells fit its width).
            width: plansView.width - 56 + 12
            clip: true
            model: screenState.plans
            cellWidth: width / columns
            cellHeight: (cellWidth - 12) / 1.15 + 12
            delegate: PlanCard {
                objectName: "planCard"
                required property var modelData
                required property int index
                card: modelData
                width: grid.cellWidth - 12
                height: grid.cellHeight - 12
                onActivated: () => {
                    grid.chosen = index
                    screenState.selectPlan(index)
                }
            }
        }
    }

    Flickable {
        id: paymentView
        visible: screenState.hasOrder
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: Math.max(height, panel.height + 48)
        clip: true

        Rectangle {
            id: panel
            objectName: "purchasePanel"
            width: 400
            height: panelColumn.implicitHeight + 40
            x: (parent.width - width) / 2
            y: Math.max(24, (parent.height - height) / 2)
            radius: AppTheme.radiusControl
            color: AppTheme.retryButtonFill

            Column {
                id: panelColumn
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 14
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: screenState.panelTitle
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSubtitle
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: screenState.panelMessage
                    textFormat: Text.PlainText
                    color: AppTheme.white80
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSmall
                }
                Rectangle {
                    visible: screenState.paymentLink !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 200
                    color: AppTheme.white
                    QrCodeItem {
                        objectName: "purchaseQr"
                        anchors.fill: parent
                        margin: 8
                        text: screenState.paymentLink
                    }
                }
                AccountButton {
                    visible: screenState.paymentLink !== ""
                    width: parent.width
                    filled: true
                    label: screenState.openLabel
                    iconAsset: "assets/icons/ic_player_open_in_new.svg"
                    onClicked: screenState.openPayment()
                }
                AccountButton {
                    id: backTile
                    objectName: "purchasePanelBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    height: 44
                    label: UiTexts.purchaseBack
                    onClicked: screenState.leavePayment()
                }
            }
        }
        onVisibleChanged: {
            if (visible) {
                TvFocus.focusLater(backTile)
            } else if (TvFocus.holdsKeys(paymentView)) {
                // Left by "بازگشت" or an ended order: the keys the hidden panel held go back
                // to the plan that started the order, or they would stay on the hidden tile.
                TvFocus.focusLater(grid.itemAtIndex(Math.max(0, grid.chosen)))
            }
        }
    }

    PurchaseConfirmDialog {
        id: confirmDialog
    }
}
