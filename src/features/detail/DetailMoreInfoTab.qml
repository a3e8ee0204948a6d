import QtQuick
import QuorVanta.Core
import QuorVanta

// The more-information tab: the table of further facts (some open the archive) and the cast.
Column {
    id: tab
    objectName: "moreInfoTab"

    // A value that opens the archive: accent text, a button for the mouse and the keys.
    component LinkButton: TvButton {
        id: link
        property string label
        property real maxWidth: Infinity
        width: Math.min(linkText.implicitWidth + 8, maxWidth)
        height: linkText.implicitHeight + 8
        ensureVisible: true
        focusRing: true
        ringRadius: AppTheme.radiusSmall
        Text {
            id: linkText
            anchors.fill: parent
            anchors.margins: 4
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: link.label
            textFormat: Text.PlainText
            color: AppTheme.accent
            font.pixelSize: AppTheme.fontBody
            font.underline: link.highlighted
            elide: Text.ElideRight
        }
    }
    property DesktopDetailViewState wide
    property var detail
    readonly property var rows: wide.moreInfoRows
    width: parent ? parent.width : 0

    EmptyTabText {
        visible: tab.rows.length === 0 && tab.detail.actors.length === 0
        text: UiTexts.moreInfoEmpty
    }
    Rectangle {
        visible: tab.rows.length > 0
        width: parent.width
        height: table.height
        radius: AppTheme.radiusControlWide
        color: AppTheme.detailFill8
        border.width: 1
        border.color: AppTheme.detailBorder19
        clip: true
        Column {
            id: table
            width: parent.width
            Repeater {
                model: tab.rows
                // A line whose value opens the archive is a button as a whole, so the keys reach
                // it from its label's side too; the genres are links of their own.
                TvButton {
                    id: line
                    required property int index
                    required property var modelData
                    readonly property bool opens: modelData.link && modelData.genres.length === 0
                    objectName: opens ? "infoLink" : ""
                    width: table.width
                    height: 47
                    activeFocusOnTab: opens
                    activatable: opens
                    ensureVisible: true
                    focusRing: true
                    onClicked: tab.wide.openArchive(line.modelData.kind, line.modelData.value)
                    Text {
                        id: rowLabel
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: 13
                        text: line.modelData.label
                        textFormat: Text.PlainText
                        color: AppTheme.detailText96
                        font.pixelSize: AppTheme.fontBody
                        font.bold: true
                    }
                    // The value sits at the line's far (left) end.
                    Item {
                        anchors.left: rowLabel.right
                        anchors.leftMargin: 18
                        anchors.right: parent.right
                        anchors.rightMargin: 13
                        height: parent.height
                        Row {
                            objectName: "genreLinks"
                            visible: line.modelData.genres.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right // mirrored: the far (left) end
                            spacing: 0
                            Repeater {
                                model: line.modelData.genres
                                Row {
                                    id: genre
                                    required property int index
                                    required property var modelData
                                    LinkButton {
                                        objectName: "genreLink"
                                        label: genre.modelData
                                        onClicked: tab.wide.openArchive("genre", genre.modelData)
                                    }
                                    Text { anchors.verticalCenter: parent.verticalCenter; visible: genre.index < line.modelData.genres.length - 1; text: UiTexts.infoListSeparator; color: AppTheme.textSubtle; font.pixelSize: AppTheme.fontBody }
                                }
                            }
                        }
                        Text {
                            visible: line.modelData.genres.length === 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            horizontalAlignment: Text.AlignRight
                            text: line.modelData.value
                            textFormat: Text.PlainText
                            color: line.modelData.link ? AppTheme.accent : AppTheme.detailText65
                            font.pixelSize: AppTheme.fontBody
                            font.underline: line.opens && line.highlighted
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        visible: line.index < tab.rows.length - 1
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: AppTheme.detailBorder19
                    }
                }
            }
        }
    }
    Item { visible: tab.detail.actors.length > 0; width: 1; height: 19 }
    Text {
        objectName: "castHeading"
        visible: tab.detail.actors.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignLeft // the start side, mirrored to the right
        text: UiTexts.castHeading
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.ExtraBold
    }
    Item { visible: tab.detail.actors.length > 0; width: 1; height: 13 }
    ListView {
        visible: tab.detail.actors.length > 0
        width: parent.width
        height: visible ? 182 : 0
        orientation: ListView.Horizontal
        spacing: 25
        clip: true
        model: tab.detail.actors
        delegate: TvFocusable {
            id: tile
            objectName: "castTile"
            required property int index
            required property var modelData
            width: 180
            height: 182
            ensureVisible: true
            trackContent: true
            onActivated: tab.wide.openActor(tile.index)
            Rectangle {
                id: portrait
                anchors.horizontalCenter: parent.horizontalCenter
                width: 108; height: 108; radius: 54
                color: AppTheme.detailFill10
                SvgIcon { anchors.centerIn: parent; asset: "assets/tv/ic_person.svg"; size: 40; width: 40; height: 40; color: AppTheme.textSubtle }
                RoundedImage { anchors.fill: parent; radius: 54; source: tile.modelData.imageUrl; background: "transparent" }
                Rectangle {
                    anchors.fill: parent
                    radius: 54
                    color: "transparent"
                    visible: tile.highlighted
                    border.width: 3
                    border.color: AppTheme.accent
                }
            }
            Text {
                anchors.top: portrait.bottom
                anchors.topMargin: 8
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.modelData.name
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontNote
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                visible: tile.modelData.character.length > 0
                y: portrait.height + 30
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.modelData.character
                textFormat: Text.PlainText
                color: AppTheme.textSubtle
                font.pixelSize: AppTheme.fontSmall
                elide: Text.ElideRight
            }
        }
    }
}
