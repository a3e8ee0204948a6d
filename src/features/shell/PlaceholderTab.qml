import QtQuick
import QuorVanta.Core
import QuorVanta

// The root page of a tab whose screen is not there: the key, centred.
Rectangle {
    id: page
    objectName: "placeholderTab"

    property string label

    color: AppTheme.black

    TvFocusable {
        anchors.centerIn: parent
        width: caption.implicitWidth
        height: caption.implicitHeight
        autofocus: true
        activatable: false

        Text {
            id: caption
            text: page.label
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.family: AppTheme.fontFamily
            font.pixelSize: AppTheme.fontTitle
        }
    }
}
