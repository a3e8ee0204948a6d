import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// One of the account's data pages, chosen by route. Embedded pages take their natural height in
// the dashboard's column; the playback settings page brings its own scrolling frame.
Item {
    id: page
    objectName: "accountDataScreen"

    property string route
    property string title
    property bool embedded: false
    readonly property alias state: pageState

    implicitHeight: body.item ? body.item.implicitHeight : 0
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    DesktopAccountDataScreenState {
        id: pageState
        route: page.route
        title: page.title
        embedded: page.embedded
    }

    Loader {
        id: body
        width: parent.width
        height: pageState.content === "playset" ? parent.height : implicitHeight
        sourceComponent: {
            switch (pageState.content) {
            case "playset": return playsetPage
            case "lists": return listsPage
            case "support": return supportPage
            case "": return null
            default: return columnPage
            }
        }
    }

    Component {
        id: playsetPage
        AccountPlaysetPage { pageState: page.state }
    }
    Component {
        id: listsPage
        AccountListsPage { pageState: page.state }
    }
    Component {
        id: supportPage
        DesktopSupportPanel {}
    }

    // Payments, requests and the profile: a heading row, then the body.
    Component {
        id: columnPage
        Column {
            topPadding: 22
            spacing: 22

            Row {
                width: parent.width
                spacing: 12
                Text {
                    width: parent.width - (addNew.visible ? addNew.width + 12 : 0)
                    text: page.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 25
                    font.bold: true
                    elide: Text.ElideRight
                }
                DataPageButton {
                    id: addNew
                    objectName: "requestAddNew"
                    visible: page.route === "/account/requests"
                    filled: true
                    text: UiTexts.accountAddNew
                    onClicked: requestDialog.openFresh()
                }
            }

            Item {
                width: parent.width
                height: pageState.loading ? 120 : 0
                visible: pageState.loading
                LoadingSpinner { anchors.centerIn: parent; width: 36; height: 36 }
            }
            DataPageRetryButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !pageState.loading && pageState.error !== ""
                text: pageState.error + "\n" + UiTexts.accountRetry
                onClicked: pageState.load()
            }
            Loader {
                width: parent.width
                active: !pageState.loading && pageState.error === "" && pageState.content === "profile"
                visible: active
                sourceComponent: AccountProfileForm { pageState: page.state }
            }
            Text {
                objectName: "accountNoRows"
                width: parent.width
                visible: !pageState.loading && pageState.error === "" && pageState.content === "rows"
                         && pageState.rows.length === 0
                topPadding: 60
                bottomPadding: 60
                horizontalAlignment: Text.AlignHCenter
                text: UiTexts.accountNoRows
                textFormat: Text.PlainText
                color: "#9AA3AE"
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }
            Column {
                width: parent.width
                spacing: 10
                visible: !pageState.loading && pageState.error === "" && pageState.content === "rows"
                Repeater {
                    model: pageState.rows
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "accountRow"
                        width: parent.width
                        height: rowText.implicitHeight + 28
                        radius: 14
                        color: "#10151D"
                        border.color: "#262E38"
                        Column {
                            id: rowText
                            x: 16
                            width: parent.width - 32
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Text {
                                width: parent.width
                                text: modelData.title
                                textFormat: Text.PlainText
                                color: "white"
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 16
                                font.bold: true
                                // mirrored: the right edge, also for Latin titles
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                            Text {
                                width: parent.width
                                visible: modelData.subtitle !== ""
                                text: modelData.subtitle
                                textFormat: Text.PlainText
                                color: "#AEB6C0"
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }

    AccountRequestDialog {
        id: requestDialog
        pageState: page.state
    }
}
