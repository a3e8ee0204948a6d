import QtQuick
import QtQuick.Window

Window {
    id: root
    width: 1280
    height: 720
    visible: true
    color: "#050608"
    title: appTitle
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Text {
        anchors.centerIn: parent
        text: root.title
        color: "#F5AD11"
        font.family: "IRANSansX"
        font.pixelSize: 32
    }
}
