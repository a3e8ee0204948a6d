import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// One account page in a window as the dashboard or the shell shows it, with the notice bar.
ApplicationWindow {
    id: window
    property string route
    property string pageTitle
    property bool embedded: true
    property alias page: page
    width: 1600
    height: 900
    visible: true
    color: AppTheme.background
    font.family: AppTheme.fontFamily
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Flickable {
        anchors.fill: parent
        anchors.margins: window.embedded ? 28 : 0
        contentHeight: window.embedded ? page.implicitHeight : height
        DesktopAccountDataScreen {
            id: page
            objectName: "page"
            width: parent.width
            height: window.embedded ? implicitHeight : window.height
            route: window.route
            title: window.pageTitle
            embedded: window.embedded
        }
    }
}
