import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The playback settings in six groups of tiles; a pick saves the whole record at once.
Rectangle {
    id: playset
    readonly property alias pageState: playsetState
    color: AppTheme.background
    implicitHeight: 900

    AccountPlaysetPageState { id: playsetState }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        contentHeight: content.height + 64
        clip: true

        Item {
            id: content
            y: 24
            width: Math.min(flick.width, 844)
            x: (flick.width - width) / 2
            height: Math.max(column.implicitHeight, 160)

            LoadingSpinner {
                anchors.centerIn: parent
                visible: playset.pageState.loading
                width: 36
                height: 36
            }
            DataPageRetryButton {
                anchors.centerIn: parent
                visible: !playset.pageState.loading && playset.pageState.error !== ""
                text: UiTexts.accountRetry
                onClicked: playset.pageState.load()
            }
            Column {
                id: column
                width: parent.width
                spacing: 14
                visible: !playset.pageState.loading && playset.pageState.error === "" && playset.pageState.hasPlayset

                Text {
                    width: parent.width
                    text: UiTexts.playsetTitle
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontDisplay
                    font.bold: true
                }
                Text {
                    width: parent.width
                    text: UiTexts.playsetNote
                    textFormat: Text.PlainText
                    color: AppTheme.textMuted
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontNote
                }
                Repeater {
                    model: playset.pageState.playsetGroups
                    delegate: Column {
                        id: group
                        required property var modelData
                        width: column.width
                        spacing: 10
                        Rectangle { width: parent.width; height: 1; color: AppTheme.accountBorder18 }
                        Text {
                            width: parent.width
                            text: group.modelData.title
                            textFormat: Text.PlainText
                            color: AppTheme.onSurface
                            font.family: AppTheme.fontFamily
                            font.pixelSize: AppTheme.fontSubtitle
                            font.bold: true
                        }
                        Row {
                            id: tiles
                            width: parent.width
                            spacing: 10
                            readonly property int count: group.modelData.options.length
                            Repeater {
                                model: group.modelData.options
                                delegate: AbstractButton {
                                    id: tile
                                    required property var modelData
                                    objectName: "playset-" + modelData.value
                                    width: (tiles.width - (tiles.count - 1) * 10) / tiles.count
                                    height: 58
                                    focusPolicy: Qt.StrongFocus
                                    // While a save runs the state ignores the press; the tile
                                    // stays enabled so that it keeps the keyboard focus.
                                    onClicked: playset.pageState.updatePlayset(group.modelData.field, modelData.value)
                                    FocusRing { targetRadius: AppTheme.radiusCard }
                                    background: Rectangle {
                                        radius: AppTheme.radiusCard
                                        color: tile.modelData.selected ? AppTheme.accountFillAmber7 : AppTheme.accountFill9
                                        border.width: tile.modelData.selected ? 1.5 : 1
                                        border.color: tile.modelData.selected ? AppTheme.accent : AppTheme.accountOutline
                                    }
                                    contentItem: Text {
                                        text: (tile.modelData.selected ? UiTexts.playsetSelectedMark : "")
                                              + tile.modelData.label
                                        textFormat: Text.PlainText
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        color: tile.modelData.selected ? AppTheme.accent : AppTheme.accountFill86
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: AppTheme.fontBody
                                        font.bold: tile.modelData.selected
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
