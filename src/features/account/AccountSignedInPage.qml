import QtQuick
import QuorVanta.Core
import QuorVanta

// The signed-in account in brief: its name and sign-out.
Item {
    id: page
    objectName: "accountSignedIn"

    required property TvAccountScreenState screen

    Column {
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        spacing: 16

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            asset: "assets/icons/ic_sidebar_user.svg"
            size: 56
            width: 56
            height: 56
            color: AppTheme.accent
        }
        Text {
            objectName: "accountName"
            width: parent.width
            text: page.screen.accountName
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontHeadline
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            visible: page.screen.accountUsername !== "" && page.screen.accountUsername !== page.screen.accountName
            text: page.screen.accountUsername
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.white60
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
        }
        AccountButton {
            objectName: "accountSignOut"
            width: parent.width
            label: UiTexts.accountLogout
            autofocus: true
            onClicked: page.screen.signOut()
        }
    }
}
