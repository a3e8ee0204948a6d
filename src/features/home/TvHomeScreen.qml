import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The home tab: the skeleton while the home page loads, the failure text with a retry, or the
// featured band, the promotion and one row per section.
Item {
    id: home
    objectName: "homeScreen"

    property string tabKey // given by the shell to every tab page

    readonly property var dimens: TvFocus.homeDimens(Qt.size(width, height), Screen.devicePixelRatio)

    // The page's own state; a test hands in one with its own sources.
    property TvHomeScreenState homeState: TvHomeScreenState {}
    Connections {
        target: home.homeState
        function onSettled(generation) { frames.arm(generation) }
    }
    Component.onCompleted: homeState.load()

    // The card that last had the focus here, given back when a page pushed over home closes
    // unless the shell's stack gives the keys back where they were.
    property Item lastFocused: null
    Connections {
        target: ContentFocusTracker
        function onNodeChanged() {
            const node = ContentFocusTracker.node
            for (let p = node; p; p = p.parent) {
                if (p === home) {
                    home.lastFocused = node
                    return
                }
            }
        }
    }
    StackView.onActivated: {
        const card = home.lastFocused
        if (card && !TvFocus.givesKeysBack(home))
            Qt.callLater(function () {
                if (card && card.visible && card.Window.window)
                    card.forceActiveFocus()
            })
    }

    // The start-up line waits for the frame that shows the result.
    FrameWatch {
        id: frames
        window: home.Window.window
        onShown: (generation) => home.homeState.frameShown(generation)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
    }

    HomeSkeleton {
        anchors.fill: parent
        visible: home.homeState.loading
        dimens: home.dimens
    }

    Column {
        objectName: "homeFailure"
        anchors.centerIn: parent
        visible: !home.homeState.loading && !home.homeState.loaded
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: home.homeState.failureText
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Medium
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: !home.homeState.loading && !home.homeState.loaded
            sourceComponent: TvRetryButton {
                objectName: "homeRetry"
                onClicked: () => home.homeState.load()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: home.homeState.loaded
        sourceComponent: ListView {
            id: list
            objectName: "home-vertical-list"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: home.homeState.sections.length + 2
            delegate: Loader {
                id: slot
                required property int index
                width: ListView.view.width
                sourceComponent: index === 0 ? heroSlot : index === 1 ? promoSlot : rowSlot
                readonly property var section: index >= 2 ? home.homeState.sections[index - 2] : null
            }
        }
    }

    Component {
        id: heroSlot
        TvHeroSection {
            width: parent ? parent.width : 0
            hero: home.homeState.hero
            dimens: home.dimens
        }
    }
    Component {
        id: promoSlot
        DesktopDownloadBanner {
            width: parent ? parent.width : 0
            // Not `visible`: it also turns false while a pushed page hides home, and a
            // collapsed slot would lose the list's offset.
            visible: home.homeState.showPromo
            height: home.homeState.showPromo ? implicitHeight : 0
            text: home.homeState.promoText
        }
    }
    Component {
        id: rowSlot
        TvSectionRow {
            readonly property var section: parent ? parent.section : null
            readonly property bool shown: section !== null && section.shown
            width: parent ? parent.width : 0
            visible: shown
            height: shown ? implicitHeight : 0
            title: section ? section.title : ""
            items: section ? section.items : []
            landscape: section ? section.landscape : false
            dimens: home.dimens
            sectionIndex: parent ? parent.index - 2 : -1
            hasArchive: section !== null && section.hasArchive
            onSeeAll: home.homeState.openArchive(sectionIndex)
        }
    }
}
