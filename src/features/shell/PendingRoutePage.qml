import QtQuick
import QuorVanta
import QuorVanta.Core

// A page whose real view has not been built yet: shows the key and what it was opened for.
Item {
    id: page
    objectName: "pendingRoutePage"
    property string pageKey
    property var args: ({})
    readonly property string postId: page.args.postId !== undefined ? String(page.args.postId) : ""
    readonly property string label: page.args.title !== undefined ? String(page.args.title)
                                    : page.postId.length > 0 ? page.postId : page.pageKey
    readonly property string detail: page.args.filters !== undefined && page.args.filters !== null
                                     ? String(page.args.filters) : ""

    Rectangle {
        anchors.fill: parent
        color: AppTheme.black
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
                text: page.label
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontTitle
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: page.detail.length > 0
                text: page.detail
                textFormat: Text.PlainText
                color: AppTheme.textMuted
                font.pixelSize: AppTheme.fontNote
            }
        }
    }
    Component.onCompleted: TvFocus.focusLater(scope)
}
