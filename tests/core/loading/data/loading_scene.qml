import QtQuick
import QuorVanta.Core
import QuorVanta

Window {
    width: 640
    height: 400
    visible: true
    color: "black"
    property alias view: loading
    BrandedLoading {
        id: loading
        anchors.fill: parent
        message: "loading"
    }
}
