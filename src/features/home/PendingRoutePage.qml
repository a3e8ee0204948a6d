import QtQuick
import QuorVanta
import QuorVanta.Core

// A page whose real view has not been built yet: shows what it was opened for.
Item {
    id: page
    objectName: "pendingRoutePage"
    property string label
    property string detail
    property string postId

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    FocusScope {
        id: scope
        anchors.centerIn: parent
        width: column.width
        height: column.height
        focus: true
        activeFocusOnTab: true
        Column {
            id: column
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.label.length > 0 ? page.label : page.postId
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 18
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.detail.length > 0
                text: page.detail
                textFormat: Text.PlainText
                color: "#9aa3ae"
                font.pixelSize: 13
            }
        }
    }
    Component.onCompleted: TvFocus.focusLater(scope)
}
