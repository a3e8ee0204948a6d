import QtQuick
import QtQuick.Layouts
import QuorVanta.Core
import QuorVanta

// The bar across the top: logo, categories, search, purchase and, when given, back.
Rectangle {
    id: header
    objectName: "desktopHeader"

    property bool showBack: false
    signal back()
    signal search()
    signal categories()
    signal purchase()

    implicitHeight: 118
    color: AppTheme.shellFill5

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.shellDivider
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 0

        Image {
            objectName: "headerLogo"
            Layout.preferredWidth: 178
            Layout.preferredHeight: 64
            source: "image://asset/assets/branding/header_logo.png"
            asynchronous: true // decoded off the main thread, not while the window is being made
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 178 * 2
        }
        Item { Layout.preferredWidth: 18 }
        HeaderButton {
            objectName: "headerCategories"
            label: UiTexts.headerCategories
            iconAsset: "assets/icons/ic_header_grid.svg"
            onClicked: header.categories()
        }
        Item { Layout.preferredWidth: 10 }
        HeaderButton {
            objectName: "headerSearch"
            iconAsset: "assets/icons/ic_header_search.svg"
            onClicked: header.search()
        }
        Item { Layout.fillWidth: true }
        HeaderButton {
            objectName: "headerPurchase"
            label: UiTexts.headerPurchase
            iconAsset: "assets/icons/ic_header_premium.svg"
            onClicked: header.purchase()
        }
        Item {
            Layout.preferredWidth: 10
            visible: header.showBack
        }
        HeaderButton {
            objectName: "headerBack"
            visible: header.showBack
            iconAsset: "assets/icons/ic_header_back.svg"
            onClicked: header.back()
        }
    }
}
