import QtQuick
import QuorVanta.Core
import QuorVanta

// A network image cropped to fill a box with rounded corners, on a dark background that stays
// while the image loads or when it fails.
Item {
    id: root
    property string source
    property real radius: AppTheme.radiusControl
    property real zoom: 1
    property bool shimmer: false
    property int fillMode: Image.PreserveAspectCrop
    property int alignment: Qt.AlignCenter
    property color background: AppTheme.cardFill
    // On a page of one plain colour: the corners are covered in it, with no offscreen layer per
    // picture. A grid of masked pictures drew two layers for each cell, and the GL driver's
    // memory grew with every grid page made and gone.
    property color cornerColor: "transparent"
    readonly property bool _covered: cornerColor.a > 0
    // Square (no radius), the picture is drawn as it is too: the mask's two layers of a title
    // page's whole backdrop were some 6 MiB of GL memory for nothing, made with every page.
    readonly property bool _masked: !_covered && radius > 0
    readonly property bool ready: image.status === Image.Ready
    // The decoded width grows by steps only (HomeMetrics.decodeWidth): a resize asks for no
    // new picture, and nothing loads before the box has a width.
    property int _decodeWidth: HomeMetrics.decodeWidth(0, Math.ceil(width * 1.25))
    onWidthChanged: _decodeWidth = HomeMetrics.decodeWidth(_decodeWidth, Math.ceil(width * 1.25))

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.background
    }
    Shimmer {
        anchors.fill: parent
        radius: root.radius
        visible: root.shimmer && image.status === Image.Loading
    }
    Item {
        id: frame
        anchors.fill: parent
        visible: !root._masked
        clip: !root._masked // the zoomed picture stays in its box
        Image {
            id: image
            anchors.fill: parent
            source: root._decodeWidth > 0 ? root.source : ""
            asynchronous: true
            cache: true
            fillMode: root.fillMode
            horizontalAlignment: root.alignment & Qt.AlignHorizontal_Mask
            verticalAlignment: root.alignment & Qt.AlignVertical_Mask
            sourceSize.width: root._decodeWidth
            scale: root.zoom
            Behavior on scale { NumberAnimation { duration: 160 } }
        }
    }
    // Made when the first picture is there, and kept while another loads.
    property bool _shown: false
    onReadyChanged: if (ready) _shown = true
    Item {
        objectName: "roundedImageCorners"
        anchors.fill: parent
        visible: root._covered && root.ready
        clip: true
        // A ring whose inner edge is the rounded box.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -root.radius
            radius: root.radius * 2
            color: "transparent"
            border.width: root.radius
            border.color: root.cornerColor
        }
    }
    Loader {
        anchors.fill: parent
        active: root._shown && root._masked
        visible: root.ready
        source: "RoundedImageMask.qml"
        onLoaded: {
            item.source = frame
            item.radius = Qt.binding(function () { return root.radius })
        }
    }
}
