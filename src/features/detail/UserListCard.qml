import QtQuick
import QuorVanta.Core
import QuorVanta

// A users' list holding the title: six preview posters over its title, author and date.
TvFocusable {
    id: card
    objectName: "userListCard"
    property var list
    property var posters: []
    signal open()

    width: 360
    height: 268
    ensureVisible: true
    trackContent: true
    onActivated: card.open()

    Rectangle {
        id: face
        anchors.fill: parent
        radius: AppTheme.radiusControlWide
        color: AppTheme.detailFill8
        clip: true

        Grid {
            id: preview
            x: 1
            y: 1
            width: parent.width - 2
            height: 184
            columns: 3
            spacing: 1
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    width: (preview.width - 2) / 3
                    height: (preview.height - 1) / 2
                    color: AppTheme.detailFill11Alt
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        source: index < card.posters.length ? card.posters[index] : ""
                        visible: status === Image.Ready
                    }
                }
            }
        }
        Column {
            anchors.top: preview.bottom
            width: parent.width
            Rectangle { width: parent.width; height: 1; color: AppTheme.detailBorder19 }
            Item {
                width: parent.width
                height: 40
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    width: parent.width - 50
                    horizontalAlignment: Text.AlignLeft // the start side, mirrored to the right
                    text: card.list.title
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.bold: true
                    elide: Text.ElideRight
                }
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    LayoutMirroring.enabled: false
                    x: 12
                    asset: "assets/icons/chevron_left.svg"
                    size: 16; width: 16; height: 16
                    color: AppTheme.textSubtle
                }
            }
            Rectangle { width: parent.width; height: 1; color: AppTheme.detailBorder19 }
            Item {
                width: parent.width
                height: 38
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    spacing: 6
                    SvgIcon { objectName: "listAuthorIcon"; asset: "assets/tv/ic_person.svg"; size: 14; width: 14; height: 14; color: AppTheme.textSubtle }
                    // As wide as the name (up to 180 px), so a Latin name sits by its icon too.
                    Text {
                        objectName: "listAuthor"
                        width: Math.min(implicitWidth, 180)
                        horizontalAlignment: Text.AlignLeft
                        text: card.list.authorName; textFormat: Text.PlainText; color: AppTheme.detailText77; font.pixelSize: AppTheme.fontNote; elide: Text.ElideRight
                    }
                }
                Text {
                    visible: card.list.date.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    LayoutMirroring.enabled: false
                    x: 14
                    text: card.list.date
                    textFormat: Text.PlainText
                    color: AppTheme.textSubtle
                    font.pixelSize: AppTheme.fontSmall
                }
            }
        }
    }
    // Over the pictures, so the highlight shows all round.
    Rectangle {
        anchors.fill: parent
        radius: face.radius
        color: "transparent"
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? AppTheme.accent : AppTheme.detailBorder19
    }
}
