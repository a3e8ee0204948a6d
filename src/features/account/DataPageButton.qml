import QtQuick
import QuorVanta.Core
import QuorVanta

// The account pages' buttons: filled amber or outlined, with an optional leading icon; with an
// icon and no text, a square icon button.
TvButton {
    id: button
    property string text
    property bool filled: false
    property string iconAsset: ""
    property color outline: AppTheme.accountOutline

    implicitHeight: 42
    implicitWidth: button.text === "" ? implicitHeight : row.implicitWidth + 32
    disabledOpacity: 0.5
    focusRing: true
    ringRadius: AppTheme.radiusControlWide
    // Reached by a key, the button scrolls into view; a click leaves the page where it is.
    onActiveFocusChanged: if (activeFocus && keyboardFocus) TvFocus.ensureVisibleLater(button, 0.5)

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.radiusControlWide
        color: button.filled ? AppTheme.accent : (button.hovered ? AppTheme.accountFill14 : "transparent")
        border.width: button.filled ? 0 : 1
        border.color: button.outline
    }
    Item {
        anchors.fill: parent
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            SvgIcon {
                visible: button.iconAsset !== ""
                anchors.verticalCenter: parent.verticalCenter
                asset: button.iconAsset
                size: 18
                width: 18
                height: 18
                color: button.filled ? AppTheme.black : (button.text === "" ? AppTheme.onSurface : AppTheme.accent)
            }
            Text {
                visible: button.text !== ""
                text: button.text
                textFormat: Text.PlainText
                color: button.filled ? AppTheme.black : AppTheme.onSurface
                font.family: AppTheme.fontFamily
                font.pixelSize: AppTheme.fontBody
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
