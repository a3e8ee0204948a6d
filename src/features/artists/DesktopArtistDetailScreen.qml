import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// One artist: the loading view, the retry without a profile, or the profile with its facts,
// biography and works.
Item {
    id: page
    objectName: "artistDetailScreen"

    property string termId
    property string name
    readonly property DesktopArtistDetailScreenState screen: artist

    DesktopArtistDetailScreenState {
        id: artist
        termId: page.termId
        name: page.name
    }
    Component.onCompleted: artist.load()
    Component.onDestruction: artist.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    BrandedLoading {
        anchors.fill: parent
        visible: artist.loading
        message: UiTexts.artistLoading
    }

    Column {
        objectName: "artistMissing"
        anchors.centerIn: parent
        visible: !artist.loading && !artist.hasProfile
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: UiTexts.artistNotReceived
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitleLarge
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            OutlineButton { objectName: "artistRetry"; label: UiTexts.retryAgain; onClicked: artist.load() }
            OutlineButton { label: UiTexts.artistShowArchive; onClicked: artist.openArchive() }
        }
    }

    component OutlineButton: TvButton {
        id: control
        property string label
        implicitWidth: Math.max(120, labelText.implicitWidth + 16)
        implicitHeight: Math.max(38, labelText.implicitHeight + 12)
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.radiusPanel
            color: control.hovered ? AppTheme.white08 : "transparent"
            border.color: AppTheme.white35
        }
        Text {
            id: labelText
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            text: control.label
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            horizontalAlignment: Text.AlignHCenter
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontBody
        }
    }
    component Heading: Text {
        textFormat: Text.PlainText
        color: AppTheme.white
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontTitleLarge
        font.weight: Font.ExtraBold
    }

    Flickable {
        id: scroller
        objectName: "artistScroll"
        anchors.fill: parent
        visible: !artist.loading && artist.hasProfile
        contentWidth: width
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 28
            y: 16
            width: scroller.width - 56
            spacing: 18

            // The back button at the left edge (mirrored anchors: right is the left side).
            Item {
                width: parent.width
                height: 40
                OutlineButton {
                    objectName: "artistBack"
                    anchors.right: parent.right
                    label: "← " + UiTexts.archiveBack
                    onClicked: AppNavigator.close(page)
                }
            }

            // Right to left: the picture, then the names and facts.
            Item {
                width: parent.width
                height: Math.max(190, facts.height)
                Rectangle {
                    id: pictureBox
                    anchors.left: parent.left
                    width: 150
                    height: 190
                    radius: AppTheme.radiusCard
                    color: AppTheme.artistsFill9
                    SvgIcon {
                        visible: artist.imageUrl.length === 0 || !picture.ready
                        anchors.centerIn: parent
                        asset: "assets/tv/ic_person.svg"
                        size: 56
                        width: 56
                        height: 56
                        color: AppTheme.textSubtle
                    }
                    RoundedImage {
                        id: picture
                        anchors.fill: parent
                        radius: AppTheme.radiusCard
                        visible: artist.imageUrl.length > 0
                        background: "transparent"
                        source: artist.imageUrl
                    }
                }
                Column {
                    id: facts
                    anchors.left: pictureBox.right
                    anchors.leftMargin: 22
                    anchors.right: parent.right
                    spacing: 8
                    Text {
                        objectName: "artistName"
                        width: parent.width
                        text: artist.displayName
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        color: AppTheme.onSurface
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontPersonName
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        visible: artist.persianName.length > 0
                        text: artist.persianName
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        color: AppTheme.white75
                        font.family: AppTheme.fontFamily
                        font.pixelSize: AppTheme.fontTitle
                    }
                    Repeater {
                        model: artist.facts
                        Text {
                            required property var modelData
                            objectName: "artistFact"
                            width: facts.width
                            text: modelData.label + UiTexts.artistFactSeparator + modelData.value
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                            color: AppTheme.white85
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontBody
                        }
                    }
                }
            }

            Heading {
                visible: artist.biography.length > 0
                anchors.left: parent.left
                text: UiTexts.artistBiography
            }
            Text {
                objectName: "artistBiography"
                visible: artist.biography.length > 0
                width: parent.width
                text: artist.biography
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: AppTheme.white80
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
                lineHeight: 1.35
            }

            Item {
                width: parent.width
                height: 40
                Heading { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; text: UiTexts.artistWorks }
                ToolButton {
                    objectName: "artistArchive"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: Text { text: UiTexts.artistArchiveLink; textFormat: Text.PlainText; color: AppTheme.accent; font.family: AppTheme.fontFamily; font.pixelSize: AppTheme.fontBody }
                    background: null
                    onClicked: artist.openArchive()
                }
            }

            Text {
                visible: artist.workCount === 0
                width: parent.width
                text: UiTexts.artistNoWorks
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.white65
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBodyLarge
            }
            Item {
                visible: artist.workCount > 0
                width: parent.width
                height: 560
                TvPosterGrid {
                    id: works
                    objectName: "artistWorks"
                    anchors.fill: parent
                    desktopArchive: true
                    fixedExtent: false
                    items: artist.works
                }
                Connections {
                    target: works.view
                    function onContentYChanged() {
                        artist.scrolled(HomeMetrics.maxScrollExtent(works.view) - HomeMetrics.scrolledFromStart(works.view),
                                        HomeMetrics.maxScrollExtent(works.view))
                    }
                }
                ArtistPagingNotice {
                    objectName: "artistWorksPill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 14
                    visible: artist.pillShown
                    busy: artist.loadingMore
                    text: artist.loadingMore ? UiTexts.artistWorksLoading
                                             : (artist.moreError.length > 0 ? artist.moreError : UiTexts.artistWorksMore)
                    onTapped: artist.pillTapped()
                }
            }
        }
    }

    Connections {
        target: artist
        function onFillCheckRequested() {
            page.Window.window && page.Window.window.frameSwapped.connect(page._checkFill)
        }
    }
    function _checkFill() {
        if (page.Window.window)
            page.Window.window.frameSwapped.disconnect(page._checkFill)
        artist.frameShown(HomeMetrics.maxScrollExtent(works.view))
    }
}
