import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The QR sign-in: the code of the approval link (or of the short code), the countdown, the link
// and the code as text, and the status line.
Flickable {
    id: qr
    objectName: "accountQrView"

    required property TvAccountScreenState screen
    signal closeRequested()

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 64)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: Math.min(760, qr.width - 48)
        x: (qr.width - width) / 2
        y: Math.max(32, (qr.height - implicitHeight) / 2)
        spacing: 14

        // Left to right: the close control on the left, the title on the right.
        Item {
            width: parent.width
            height: 40
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            AccountIconButton {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconAsset: "assets/icons/ic_close.svg"
                tooltip: UiTexts.accountClose
                onClicked: qr.closeRequested()
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: UiTexts.railEasyLogin
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontHeadline
                font.weight: Font.Bold
            }
        }

        Rectangle {
            width: parent.width
            height: panel.implicitHeight + 48
            radius: AppTheme.radiusLarge
            color: AppTheme.retryButtonFill
            border.color: AppTheme.white08

            Column {
                id: panel
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 12

                AccountButton {
                    id: backButton
                    objectName: "qrBack"
                    width: parent.width
                    label: UiTexts.qrBackToForm
                    autofocus: true
                    onClicked: qr.screen.backToForm()
                }
                Text {
                    width: parent.width
                    text: UiTexts.qrScanHint
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    LayoutMirroring.enabled: false
                    color: AppTheme.white80
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontBody
                }
                Rectangle {
                    width: parent.width
                    height: 214 + 60
                    radius: AppTheme.radiusControl
                    color: AppTheme.fieldFill
                    Rectangle {
                        id: box
                        width: 214
                        height: 214
                        radius: AppTheme.radiusCompact
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 12
                        color: qr.screen.qrValue !== "" && !qr.screen.qrFailed ? AppTheme.white : "transparent"
                        QrCodeItem {
                            objectName: "qrCode"
                            anchors.centerIn: parent
                            width: 190
                            height: 190
                            margin: 10
                            visible: qr.screen.qrValue !== "" && !qr.screen.qrFailed
                            text: qr.screen.qrValue
                        }
                        LoadingSpinner {
                            anchors.centerIn: parent
                            visible: qr.screen.qrValue === "" && !qr.screen.qrFailed
                            width: 36
                            height: 36
                        }
                        // A code that did not come, or stopped working: why, and a new code.
                        DataPageRetryButton {
                            objectName: "qrRetry"
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width)
                            visible: qr.screen.qrFailed
                            text: qr.screen.qrStatusText + "\n" + UiTexts.accountRetry
                            onClicked: qr.screen.startQrLogin()
                        }
                    }
                    Text {
                        objectName: "qrCountdown"
                        anchors.top: box.bottom
                        anchors.topMargin: 12
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qr.screen.qrCountdownText
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontBody
                    }
                }
                QrValueBox {
                    width: parent.width
                    label: UiTexts.qrLinkLabel
                    value: qr.screen.qrLinkText
                }
                QrValueBox {
                    width: parent.width
                    label: UiTexts.qrCodeLabel
                    value: qr.screen.qrCodeText
                }
                Rectangle {
                    width: parent.width
                    height: 42
                    radius: AppTheme.radiusCompact
                    color: AppTheme.fieldFill
                    Text {
                        objectName: "qrStatus"
                        anchors.fill: parent
                        anchors.margins: 6
                        text: qr.screen.qrStatusText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: qr.screen.hasMessage ? AppTheme.errorText : AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontNote
                    }
                }
            }
        }
    }
}
