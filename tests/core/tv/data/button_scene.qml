import QtQuick
import QtQuick.Controls

// Buttons of the kinds the app uses, each counting its clicks.
Window {
    width: 400; height: 200; visible: true
    property alias plain: plain
    property alias checkable: checkable
    property alias ownReturn: ownReturn
    property alias eatsKeys: eatsKeys
    AbstractButton {
        id: plain
        objectName: "plain"
        property int clicks: 0
        width: 80; height: 40
        focusPolicy: Qt.StrongFocus
        onClicked: clicks++
    }
    Button {
        id: checkable
        objectName: "checkable"
        property int clicks: 0
        x: 100; width: 80; height: 40
        checkable: true
        onClicked: clicks++
    }
    ToolButton {
        id: ownReturn
        objectName: "ownReturn"
        property int clicks: 0
        property int ownAnswers: 0
        x: 200; width: 80; height: 40
        focusPolicy: Qt.StrongFocus
        onClicked: clicks++
        Keys.onReturnPressed: ownAnswers++
    }
    AbstractButton {
        id: eatsKeys
        objectName: "eatsKeys"
        property int clicks: 0
        x: 300; width: 80; height: 40
        focusPolicy: Qt.StrongFocus
        onClicked: clicks++
        Keys.onPressed: (event) => event.accepted = true
    }
}
