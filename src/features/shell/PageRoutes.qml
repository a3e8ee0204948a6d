import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The one table of pages. A tab's root page is keyed "tab-" + the tab key and is given tabKey;
// a page is keyed by the name its intent uses (AppNavigator) and is given the intent's arguments
// as properties; a header dialog is keyed "dialog-" + its name. A new screen adds its line here
// and nowhere else. A page key without a line shows the pending page, a tab without one the
// placeholder tab. Each host of the navigator (the shell, the root view) holds one.
// Pages are named by file (relative to this one), so that start-up compiles only what it shows;
// the home tab, shown first, is written inline.
QtObject {
    id: table

    // The shell's state, for the tabs that show or change the signed-in flag (null on the root
    // view's table, which shows no tabs).
    property TvShellState shell: null

    property list<PageRoute> routes: [
        PageRoute { key: "tab-home"; view: TvHomeScreen {} },
        PageRoute { key: "tab-account"; source: "ShellAccountTab.qml"; properties: ({ shell: table.shell }) },
        PageRoute { key: "tab-qr"; source: "ShellAccountTab.qml"; properties: ({ shell: table.shell }) },
        PageRoute { key: "purchase"; source: "../purchase/TvPurchaseScreen.qml" },
        PageRoute { key: "history"; source: "../history/TvHistoryScreen.qml" },
        PageRoute { key: "favorites"; source: "../history/TvWatchlistScreen.qml" },
        PageRoute { key: "tab-playset"; source: "../account/DesktopAccountDataScreen.qml"
                    properties: ({ route: "/account/playset", title: UiTexts.playsetTitle }) },
        PageRoute { key: "accountData"; source: "../account/DesktopAccountDataScreen.qml" },
        PageRoute { key: "tab-purchase"; source: "../purchase/TvPurchaseScreen.qml" },
        // The playback gate's pages on the window's stack.
        PageRoute { key: "gate-account"; source: "GateAccountPage.qml" },
        PageRoute { key: "gate-purchase"; source: "GatePurchasePage.qml" },
        PageRoute { key: "tab-search"; source: "../search/TvSearchScreen.qml" },
        PageRoute { key: "dialog-search"; source: "../search/DesktopSearchDialog.qml" },
        PageRoute { key: "tab-history"; source: "../history/TvHistoryScreen.qml" },
        PageRoute { key: "tab-favorites"; source: "../history/TvWatchlistScreen.qml" },
        PageRoute { key: "tab-categories"; source: "../taxtv/DesktopArchiveScreen.qml" },
        PageRoute { key: "archive"; source: "../taxtv/DesktopArchiveScreen.qml" },
        PageRoute { key: "dialog-categories"; source: "../taxtv/DesktopCategoriesMenu.qml" },
        PageRoute { key: "topChart"; source: "../taxtv/DesktopTopChartScreen.qml" },
        PageRoute { key: "faq"; source: "../taxtv/DesktopFaqScreen.qml" },
        PageRoute { key: "tab-artists"; source: "../artists/DesktopArtistsScreen.qml" },
        PageRoute { key: "artist"; source: "../artists/DesktopArtistDetailScreen.qml" },
        PageRoute { key: "title"; source: "../detail/TvDetailScreen.qml" },
        PageRoute { key: "episodes"; source: "../detail/TvEpisodesScreen.qml" },
        PageRoute { key: "listItems"; source: "../grids/TvListItemsScreen.qml" },
        PageRoute { key: "queryGrid"; source: "../grids/TvQueryGridScreen.qml" },
        PageRoute { key: "tab-downloads"; source: "../downloads/DesktopDownloadsScreen.qml" },
        PageRoute { key: "player"; source: "../player/TvPlayerScreen.qml" },
        // Dialogs over the window (AppNavigator.openDialog).
        PageRoute { key: "dialog-playbackQuestion"; source: "../player/PlaybackQuestionDialog.qml" },
        PageRoute { key: "dialog-downloadMethod"; source: "../../core/widgets/download_method_sheet/DownloadMethodSheet.qml" }
    ]

    readonly property Component pendingPage: Component { PendingRoutePage {} }
    readonly property Component placeholderTab: Component { PlaceholderTab {} }

    function route(key) {
        for (let i = 0; i < routes.length; ++i) {
            if (routes[i].key === key)
                return routes[i]
        }
        return null
    }
    function component(key) {
        const line = route(key)
        if (line && !line.view && line.source.toString() !== "") {
            const made = Qt.createComponent(Qt.resolvedUrl(line.source))
            if (made.status === Component.Error)
                console.warn("page " + key + ": " + made.errorString())
            line.view = made
        }
        return line ? line.view : null
    }
    // The line's own properties with the opening's arguments over them.
    function properties(key, args) {
        const line = route(key)
        return Object.assign({}, line ? line.properties : {}, args || {})
    }
    function has(key) {
        return route(key) !== null
    }

    // Pushes the page of key with args on stack; returns the page (null when none was made).
    function push(stack, key, args, operation) {
        const view = component(key)
        const props = view ? properties(key, args) : { pageKey: key, args: args || {} }
        const made = operation === undefined ? stack.push(view || pendingPage, props)
                                             : stack.push(view || pendingPage, props, operation)
        return made || null
    }
    // Replaces the page on top of stack with the page of key; returns the new page.
    function replace(stack, key, args) {
        const view = component(key)
        const props = view ? properties(key, args) : { pageKey: key, args: args || {} }
        return stack.replace(view || pendingPage, props) || null
    }
    // Pushes the root page of tabKey on an emptied stack.
    function pushTab(stack, tabKey) {
        const view = component("tab-" + tabKey)
        if (view)
            return stack.push(view, properties("tab-" + tabKey, { tabKey: tabKey }), StackView.Immediate)
        return stack.push(placeholderTab, { label: tabKey }, StackView.Immediate)
    }
}
