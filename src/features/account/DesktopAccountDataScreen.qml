import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// One of the account's data pages, chosen by route; each page holds its own state. Embedded
// pages take their natural height in the dashboard's column; the playback settings page brings
// its own scrolling frame. The embedded support route shows the support panel.
Item {
    id: page
    objectName: "accountDataScreen"

    property string route
    property string title
    // Given when the page is a tab's root (the playback settings tab).
    property string tabKey
    property bool embedded: false
    // The shown page's state (null while none is shown, and for the support panel).
    readonly property QtObject state: stateOf(body.item)

    function stateOf(shown) { return shown && shown.pageState ? shown.pageState : null }

    implicitHeight: body.item ? body.item.implicitHeight : 0
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader {
        id: body
        width: parent.width
        height: page.route === "/account/playset" ? parent.height : implicitHeight
        sourceComponent: {
            switch (page.route) {
            case "/account/transactions": return paymentsPage
            case "/account/requests": return requestsPage
            case "/account/lists": return listsPage
            case "/account/edit": return profilePage
            case "/account/playset": return playsetPage
            case "/account/support": return page.embedded ? supportPage : null
            default: return null
            }
        }
    }

    Component {
        id: paymentsPage
        AccountPaymentsPage { title: page.title }
    }
    Component {
        id: requestsPage
        AccountRequestsPage { title: page.title }
    }
    Component {
        id: listsPage
        AccountListsPage {}
    }
    Component {
        id: profilePage
        AccountProfilePage { title: page.title }
    }
    Component {
        id: playsetPage
        AccountPlaysetPage {}
    }
    Component {
        id: supportPage
        DesktopSupportPanel {}
    }
}
