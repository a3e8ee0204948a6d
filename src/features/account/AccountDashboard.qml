import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The signed-in account: a profile bar with the tab buttons, then the selected tab. Every tab but
// the overview is an account data page, built afresh for each change of tab.
Flickable {
    id: dash
    objectName: "accountDashboard"
    required property TvAccountScreenState screen
    readonly property alias dashboard: dstate
    contentHeight: column.height + 40
    clip: true
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    AccountDashboardState { id: dstate; screen: dash.screen }

    function openItem(item) {
        const tab = dstate.tabForRoute(item.key, item.route)
        if (tab !== "") {
            dash.screen.dashboardTab = tab
            return
        }
        const key = dstate.pageForRoute(item.key, item.route)
        if (key === "playset")
            AppNavigator.openPage("accountData", { route: item.route, title: item.label, embedded: false })
        else
            AppNavigator.openPage(key, {})
    }

    component Box: Rectangle {
        radius: AppTheme.radiusCardWide
        color: AppTheme.accountFill7
        border.color: AppTheme.accountBorder18
    }

    Column {
        id: column
        x: 28
        y: 20
        width: dash.width - 56
        spacing: 20

        // ---- profile bar ----
        Box {
            width: parent.width
            height: 102
            Row {
                anchors.fill: parent
                anchors.margins: 22
                spacing: 16
                layoutDirection: Qt.LeftToRight
                LayoutMirroring.enabled: false

                Rectangle {
                    width: 58
                    height: 58
                    radius: 29
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppTheme.accountFill14
                    RoundedImage {
                        anchors.fill: parent
                        radius: 29
                        visible: dstate.avatar.toString() !== ""
                        source: dstate.avatar
                    }
                    Text {
                        objectName: "dashboardInitial"
                        anchors.centerIn: parent
                        visible: dstate.avatar.toString() === ""
                        text: dstate.initial
                        textFormat: Text.PlainText
                        color: AppTheme.accent
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontDisplaySmall
                        font.bold: true
                    }
                }
                Column {
                    width: 220
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        objectName: "accountName"
                        width: parent.width
                        text: dstate.shownName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontSubtitleLarge
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        text: dstate.email
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        // mirrored: the address reads from the left edge
                        horizontalAlignment: Text.AlignRight
                        color: AppTheme.textMuted
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontSmall
                    }
                }
                Rectangle { width: 1; height: 48; color: AppTheme.accountOutline; anchors.verticalCenter: parent.verticalCenter }
                Flickable {
                    id: tabStrip
                    objectName: "dashboardTabStrip"
                    width: parent.width - 58 - 220 - 1 - 48
                    height: 45
                    anchors.verticalCenter: parent.verticalCenter
                    contentWidth: tabRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    // The least scroll that shows the whole of `item`.
                    function reveal(item) {
                        const over = contentWidth - width
                        if (over <= 0 || !item)
                            return
                        const left = item.x + tabRow.x
                        let to = contentX
                        if (left < to)
                            to = left
                        else if (left + item.width > to + width)
                            to = left + item.width - width
                        contentX = Math.max(0, Math.min(over, to))
                    }
                    // A row too wide for the strip shows its right end (the overview) first,
                    // then whatever scroll the selected tab needs.
                    function showSelected() {
                        contentX = Math.max(0, contentWidth - width)
                        for (let i = 0; i < tabButtons.count; ++i) {
                            const b = tabButtons.itemAt(i)
                            if (b && b.current)
                                reveal(b)
                        }
                    }
                    onWidthChanged: Qt.callLater(showSelected)
                    onContentWidthChanged: Qt.callLater(showSelected)
                    Connections {
                        target: dash.screen
                        function onDashboardTabChanged() { Qt.callLater(tabStrip.showSelected) }
                    }

                    Row {
                        id: tabRow
                        // aligned to the right, running right to left
                        x: Math.max(0, parent.parent.width - implicitWidth)
                        spacing: 8
                        // mirrored: the buttons run right to left, the overview rightmost
                        layoutDirection: Qt.LeftToRight
                        Repeater {
                            id: tabButtons
                            model: dstate.tabs
                            delegate: AbstractButton {
                                id: tab
                                required property var modelData
                                readonly property bool logout: modelData.key === "logout"
                                readonly property bool current: dash.screen.dashboardTab === modelData.key
                                objectName: "dashboardTab-" + modelData.key
                                height: 45
                                width: tabLabel.implicitWidth + 32
                                focusPolicy: Qt.StrongFocus
                                onActiveFocusChanged: if (activeFocus) tabStrip.reveal(tab)
                                FocusRing { targetRadius: AppTheme.radiusControlWide }
                                onClicked: {
                                    if (logout)
                                        dash.screen.signOut()
                                    else
                                        dash.screen.dashboardTab = modelData.key
                                }
                                background: Rectangle {
                                    radius: AppTheme.radiusControlWide
                                    color: tab.current ? AppTheme.accountBorderAmber41 : AppTheme.accountFill9
                                    border.color: tab.logout ? AppTheme.accountBorderRose35 : (tab.current ? AppTheme.accountBorderAmber51 : AppTheme.accountOutline)
                                    Behavior on color { ColorAnimation { duration: 170 } }
                                }
                                contentItem: Text {
                                    id: tabLabel
                                    text: tab.modelData.label
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    color: tab.logout ? AppTheme.accountFillRed80 : AppTheme.onSurface
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: AppTheme.fontBody
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- the selected tab, rebuilt for each change ----
        Repeater {
            model: [dash.screen.dashboardTab]
            delegate: Loader {
                id: tabContent
                required property string modelData
                width: column.width
                sourceComponent: modelData === "overview" ? overview : dataPage
                Component {
                    id: dataPage
                    DesktopAccountDataScreen {
                        objectName: "dashboardPage-" + tabContent.modelData
                        route: "/account/" + tabContent.modelData
                        title: {
                            for (const t of dstate.tabs)
                                if (t.key === tabContent.modelData)
                                    return t.title
                            return ""
                        }
                        embedded: true
                    }
                }
            }
        }
    }

    Component {
        id: overview
        Column {
            id: ov
            objectName: "dashboardOverview"
            spacing: 18
            readonly property bool wide: dstate.panelsSideBySide(width)

            Repeater {
                model: dstate.notifications
                delegate: Rectangle {
                    required property string modelData
                    width: ov.width
                    height: 45
                    radius: AppTheme.radiusControl
                    color: "transparent"
                    border.color: AppTheme.accountBorderAmber41
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        spacing: 10
                        SvgIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            asset: "assets/icons/ic_panel_notification.svg"
                            size: 18
                            width: 18
                            height: 18
                            color: AppTheme.accent
                        }
                        Text {
                            width: parent.width - 28
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                    }
                }
            }

            Grid {
                columns: ov.wide ? 2 : 1
                spacing: 14
                Box {
                    objectName: "subscriptionPanel"
                    width: ov.wide ? (ov.width - 14) / 2 : ov.width
                    height: 274
                    Column {
                        anchors.centerIn: parent
                        spacing: 8
                        SubscriptionGauge {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: dstate.subscriptionKnown
                            percent: dstate.percent
                        }
                        Item { width: 1; height: 22; visible: dstate.subscriptionKnown }
                        SubscriptionStatusBadge {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: dstate.subscriptionKnown
                            active: dstate.subscriptionActive
                            label: dstate.statusLabel
                        }
                        DataPageRetryButton {
                            objectName: "dashboardAccountRetry"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: dstate.readFailed
                            text: UiTexts.accountLoadFailed + "\n" + UiTexts.accountRetry
                            onClicked: dash.screen.retryAccount()
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: dstate.subscriptionKnown
                            text: dstate.expiryLine
                            textFormat: Text.PlainText
                            color: AppTheme.textSoft
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontNote
                        }
                    }
                }
                Box {
                    objectName: "ticketsPanel"
                    width: ov.wide ? (ov.width - 14) / 2 : ov.width
                    height: 274
                    Item {
                        anchors.fill: parent
                        anchors.margins: 22
                        Text {
                            anchors.left: parent.left
                            text: UiTexts.dashboardTabSupport
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontTitle
                            font.bold: true
                        }
                        DataPageButton {
                            objectName: "dashboardSeeAllTickets"
                            iconAsset: "assets/icons/ic_panel_support.svg"
                            anchors.right: parent.right // the left edge, mirrored
                            text: UiTexts.dashboardSeeAll
                            onClicked: dash.screen.dashboardTab = "support"
                        }
                        DataPageRetryButton {
                            objectName: "dashboardTicketsRetry"
                            anchors.centerIn: parent
                            visible: !dash.screen.ticketsLoading && dash.screen.ticketsFailed
                            text: UiTexts.accountLoadFailed + "\n" + UiTexts.accountRetry
                            onClicked: dash.screen.retryTickets()
                        }
                        Text {
                            objectName: "dashboardTicketsText"
                            anchors.centerIn: parent
                            visible: dash.screen.ticketsLoading || !dash.screen.ticketsFailed
                            text: dash.screen.ticketsLoading ? UiTexts.dashboardTicketsLoading
                                  : (dash.screen.ticketCount === 0 ? UiTexts.dashboardTicketsEmpty
                                     : dash.screen.ticketCount + UiTexts.dashboardTicketsCountSuffix)
                            textFormat: Text.PlainText
                            color: AppTheme.textSoft
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                    }
                }
            }

            Flow {
                id: social
                width: ov.width
                spacing: 14
                readonly property int columns: dstate.socialColumns(width)
                Repeater {
                    model: dstate.socialLinks
                    delegate: AbstractButton {
                        id: panel
                        required property var modelData
                        width: (social.width - (social.columns - 1) * 14) / social.columns
                        height: Math.max(66, socialText.implicitHeight + 24)
                        enabled: modelData.link !== ""
                        focusPolicy: Qt.StrongFocus
                        onClicked: dstate.openSocial(modelData.link)
                        onActiveFocusChanged: if (activeFocus) TvFocus.ensureVisibleLater(panel, 0.5)
                        FocusRing { targetRadius: AppTheme.radiusCardWide }
                        background: Box {}
                        contentItem: Row {
                            spacing: 12
                            leftPadding: 16
                            rightPadding: 16
                            SvgIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                asset: panel.modelData.icon === "instagram" ? "assets/icons/ic_instagram.svg"
                                                                            : "assets/icons/ic_telegram.svg"
                                size: 24
                                width: 24
                                height: 24
                                color: AppTheme.accent
                            }
                            Column {
                                id: socialText
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    text: panel.modelData.title
                                    textFormat: Text.PlainText
                                    color: AppTheme.onSurface
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: AppTheme.fontBody
                                    font.bold: true
                                }
                                Text {
                                    visible: panel.modelData.handle !== ""
                                    text: panel.modelData.handle
                                    textFormat: Text.PlainText
                                    color: AppTheme.textMuted
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: AppTheme.fontSmall
                                }
                            }
                        }
                    }
                }
            }

            Grid {
                id: menuGrid
                columns: dstate.menuColumns(ov.width)
                spacing: 14
                Repeater {
                    model: dstate.menu
                    delegate: AbstractButton {
                        id: cell
                        required property var modelData
                        required property int index
                        readonly property bool first: index === 0
                        objectName: "dashboardMenu-" + modelData.key
                        width: (ov.width - (menuGrid.columns - 1) * 14) / menuGrid.columns
                        height: 128
                        focusPolicy: Qt.StrongFocus
                        onClicked: dash.openItem(modelData)
                        // the grid lies below the fold: a cell reached by Tab scrolls into view
                        onActiveFocusChanged: if (activeFocus) TvFocus.ensureVisibleLater(cell, 0.5)
                        FocusRing { targetRadius: AppTheme.radiusCardWide }
                        background: Rectangle {
                            radius: AppTheme.radiusCardWide
                            color: cell.first ? AppTheme.accountFillAmber10 : AppTheme.accountFill7
                            border.color: cell.first ? AppTheme.accountBorderAmber41 : AppTheme.accountOutline
                        }
                        contentItem: Item {
                            SvgIcon {
                                // mirrored anchors: the top right corner
                                anchors.left: parent.left
                                anchors.leftMargin: 18
                                y: 18
                                asset: cell.modelData.icon
                                size: 27
                                width: 27
                                height: 27
                                color: cell.first ? AppTheme.accent : AppTheme.onSurface
                            }
                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 18
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 18
                                text: cell.modelData.label
                                textFormat: Text.PlainText
                                color: AppTheme.onSurface
                                font.family: AppTheme.fontFamily
                                font.pixelSize: AppTheme.fontBodyLarge
                                font.bold: true
                            }
                            SvgIcon {
                                anchors.right: parent.right // the left edge, mirrored
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                asset: "assets/icons/chevron_left.svg"
                                size: 18
                                width: 18
                                height: 18
                                color: AppTheme.textMuted
                            }
                        }
                    }
                }
            }
        }
    }
}
