import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The one table of pages. A tab's root page is keyed "tab-" + the tab key and is given tabKey;
// a page is keyed by the name its intent uses (AppNavigator) and is given the intent's arguments
// as properties; a header dialog is keyed "dialog-" + its name. A new screen adds its line here
// and nowhere else. A page key without a line shows the pending page, a tab without one the
// placeholder tab. Each host of the navigator (the shell, the root view) holds one.
QtObject {
    id: table

    // The shell's state, for the tabs that show or change the signed-in flag (null on the root
    // view's table, which shows no tabs).
    property TvShellState shell: null

    property list<PageRoute> routes: [
        PageRoute { key: "tab-home"; view: TvHomeScreen {} },
        PageRoute { key: "tab-account"; view: table.accountTab },
        PageRoute { key: "tab-qr"; view: table.accountTab },
        PageRoute { key: "purchase"; view: TvPurchaseScreen {} },
        PageRoute { key: "history"; view: TvHistoryScreen {} },
        PageRoute { key: "favorites"; view: TvWatchlistScreen {} },
        PageRoute { key: "tab-playset"; view: DesktopAccountDataScreen { route: "/account/playset"; title: UiTexts.playsetTitle } },
        PageRoute { key: "accountData"; view: DesktopAccountDataScreen {} },
        PageRoute { key: "tab-purchase"; view: TvPurchaseScreen {} },
        // The playback gate's pages on the window's stack; each closes with a flag. The gate
        // itself hears the account page's sign-ins and closes it.
        PageRoute { key: "gate-account"; view: table.gateAccount },
        PageRoute { key: "gate-purchase"; view: table.gatePurchase },
        PageRoute { key: "tab-search"; view: TvSearchScreen {} },
        PageRoute { key: "dialog-search"; view: DesktopSearchDialog {} },
        PageRoute { key: "tab-history"; view: TvHistoryScreen {} },
        PageRoute { key: "tab-favorites"; view: TvWatchlistScreen {} },
        PageRoute { key: "tab-categories"; view: DesktopArchiveScreen {} },
        PageRoute { key: "archive"; view: DesktopArchiveScreen {} },
        PageRoute { key: "dialog-categories"; view: DesktopCategoriesMenu {} },
        PageRoute { key: "topChart"; view: DesktopTopChartScreen {} },
        PageRoute { key: "faq"; view: DesktopFaqScreen {} },
        PageRoute { key: "tab-artists"; view: DesktopArtistsScreen {} },
        PageRoute { key: "artist"; view: DesktopArtistDetailScreen {} },
        PageRoute { key: "title"; view: TvDetailScreen {} },
        PageRoute { key: "episodes"; view: TvEpisodesScreen {} },
        PageRoute { key: "listItems"; view: TvListItemsScreen {} },
        PageRoute { key: "queryGrid"; view: TvQueryGridScreen {} },
        PageRoute { key: "tab-downloads"; view: DesktopDownloadsScreen {} },
        PageRoute { key: "player"; view: TvPlayerScreen {} }
    ]

    readonly property Component accountTab: Component {
        TvAccountScreen {
            isLoggedIn: table.shell ? table.shell.loggedIn : false
            restoringSession: table.shell ? table.shell.restoringSession : false
            startWithQr: tabKey === "qr"
            loggedInHandler: function (value) { if (table.shell) table.shell.setLoggedIn(value) }
            closeHandler: function () { if (table.shell) table.shell.navigateFromMenu("home") }
        }
    }

    readonly property Component gateAccount: Component {
        TvAccountScreen {
            id: gateAccountPage
            closeHandler: function () { AppNavigator.finish(gateAccountPage, false) }
        }
    }
    readonly property Component gatePurchase: Component {
        TvPurchaseScreen {
            id: gatePurchasePage
            backHandler: function () { AppNavigator.finish(gatePurchasePage, false) }
            purchasedHandler: function () {
                if (gatePurchasePage.StackView.status === StackView.Active)
                    AppNavigator.finish(gatePurchasePage, true)
            }
        }
    }

    readonly property Component pendingPage: Component { PendingRoutePage {} }
    readonly property Component placeholderTab: Component { PlaceholderTab {} }

    function component(key) {
        for (let i = 0; i < routes.length; ++i) {
            if (routes[i].key === key)
                return routes[i].view
        }
        return null
    }
    function has(key) {
        return component(key) !== null
    }

    // Pushes the page of key with args on stack; returns the page (null when none was made).
    function push(stack, key, args, operation) {
        const view = component(key)
        const props = view ? (args || {}) : { pageKey: key, args: args || {} }
        const made = operation === undefined ? stack.push(view || pendingPage, props)
                                             : stack.push(view || pendingPage, props, operation)
        return made || null
    }
    // Pushes the root page of tabKey on an emptied stack.
    function pushTab(stack, tabKey) {
        const view = component("tab-" + tabKey)
        if (view)
            return stack.push(view, { tabKey: tabKey }, StackView.Immediate)
        return stack.push(placeholderTab, { label: tabKey }, StackView.Immediate)
    }
}
