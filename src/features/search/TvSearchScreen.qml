import QtQuick
import QuorVanta.Core
import QuorVanta

// The search tab: the query, the layout toggle, the on-screen keyboard and the results. The
// window mirrors the layout, so anchors name the start (right) side as left.
Item {
    id: page
    objectName: "searchScreen"

    property string tabKey
    readonly property TvSearchScreenState screen: search

    TvSearchScreenState {
        id: search
    }
    Component.onDestruction: search.close()

    Rectangle { anchors.fill: parent; color: AppTheme.black }

    Column {
        id: top
        x: 24
        y: 20
        width: parent.width - 48
        spacing: 14

        Item {
            width: parent.width
            height: 40
            Text {
                objectName: "searchQuery"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: search.query.length > 0 ? search.query : UiTexts.searchKeyboardPlaceholder
                textFormat: Text.PlainText
                color: search.query.length > 0 ? AppTheme.onSurface : AppTheme.white40
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontTitleLarge
                font.weight: Font.Bold
            }
            TvFocusable {
                id: toggle
                objectName: "layoutToggle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(64, toggleText.implicitWidth + 28)
                height: 40
                autofocus: true
                onActivated: search.toggleLayout()
                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.radiusCompact
                    color: toggle.highlighted ? AppTheme.accent10 : AppTheme.searchFill
                    border.width: toggle.highlighted ? 2 : 1
                    border.color: toggle.highlighted ? AppTheme.accent : AppTheme.white12
                }
                Text {
                    id: toggleText
                    anchors.centerIn: parent
                    text: search.persianLayout ? UiTexts.searchToEnglish : UiTexts.searchToPersian
                    textFormat: Text.PlainText
                    color: toggle.highlighted ? AppTheme.accent : AppTheme.onSurface
                    font.family: AppTheme.fontFamily
                    font.pixelSize: AppTheme.fontSubtitle
                    font.weight: Font.Bold
                }
            }
        }

        Column {
            objectName: "keyboard"
            width: parent.width
            Repeater {
                model: search.rows
                Row {
                    required property var modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    Repeater {
                        model: parent.modelData
                        KeyboardKey {
                            required property string modelData
                            label: modelData
                            onActivated: () => search.appendKey(modelData)
                        }
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                KeyboardKey {
                    objectName: "spaceKey"
                    wide: true
                    label: UiTexts.searchSpace
                    onActivated: search.appendKey(" ")
                }
                KeyboardKey {
                    objectName: "backspaceKey"
                    wide: true
                    label: "⌫"
                    onActivated: search.backspace()
                }
            }
        }

        Text {
            objectName: "resultsLabel"
            anchors.left: parent.left
            text: search.searching ? UiTexts.searchSearching : UiTexts.searchResults
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontSubtitle
            font.weight: Font.Bold
        }
    }

    TvPosterGrid {
        objectName: "searchResults"
        anchors.top: top.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        visible: search.resultCount > 0
        items: search.results
    }
}
