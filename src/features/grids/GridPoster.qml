import QtQuick
import QuorVanta.Core
import QuorVanta

// One cell of the poster grid: the standard look, or the wide archive look with its rating
// strip. A placeholder cell is a plain dark box.
TvFocusable {
    id: cell

    property var item: null
    property bool placeholder: false
    property bool desktop: false
    property bool fixedExtent: false
    // The wide look with its fixed caption box is the archive's, on its black page: the
    // picture's corners are covered in that colour (see RoundedImage.cornerColor).
    readonly property color pageColor: desktop && fixedExtent ? AppTheme.black : "transparent"
    // Before the title page opens (the search dialog closes on it).
    signal chosen(var item)

    readonly property real captionFont: desktop ? 14.5 : 12.5
    readonly property real captionBox: PosterCaptionRules.heightFor(captionFont)
    readonly property real textBox: fixedExtent ? captionBox : (desktop ? 8 + 42 : 8 + titleText.implicitHeight)
    readonly property bool rated: !!item && item.imdbRating !== undefined && item.imdbRating !== null

    activatable: !placeholder
    onActivated: open()
    ensureVisible: true
    alignment: 0.35
    trackContent: true

    function open() {
        if (!item)
            return
        chosen(item)
        AppNavigator.openTitle(item.id, item)
    }

    Rectangle {
        anchors.fill: parent
        visible: cell.placeholder
        radius: AppTheme.radiusControl
        color: AppTheme.cardFill
    }

    RoundedImage {
        id: poster
        objectName: "gridPosterImage"
        visible: !cell.placeholder
        width: cell.width
        height: cell.desktop ? Math.max(0, cell.height - cell.textBox) : cell.width * 1.5
        radius: cell.desktop ? AppTheme.radiusCompactWide : AppTheme.radiusControl
        zoom: !cell.desktop && cell.highlighted ? 1.06 : 1
        source: cell.item ? cell.item.posterUrl : ""
        cornerColor: cell.pageColor
    }

    // Wide look: the rating on a shaded strip along the bottom of the image.
    Item {
        objectName: "ratingStrip"
        visible: !cell.placeholder && cell.desktop && cell.rated
        x: 0
        y: poster.height - 52
        width: poster.width
        height: 52
        Rectangle {
            anchors.fill: parent
            radius: AppTheme.radiusCompactWide
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: AppTheme.black85 }
            }
        }
        Row {
            LayoutMirroring.enabled: false
            x: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            Text {
                id: ratingValue
                text: cell.rated ? HomeMetrics.ratingText(cell.item.imdbRating) : ""
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSubtitleLarge
                font.weight: Font.Bold
            }
            Text {
                anchors.baseline: ratingValue.baseline
                text: "/10"
                textFormat: Text.PlainText
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontMicro
                font.weight: Font.Medium
            }
        }
    }

    Rectangle {
        anchors.fill: poster
        visible: !cell.placeholder && cell.highlighted
        radius: poster.radius
        color: "transparent"
        border.width: cell.desktop ? 2 : 3
        border.color: AppTheme.accent
    }

    EnglishPosterCaption {
        visible: !cell.placeholder && cell.fixedExtent
        anchors.top: poster.bottom
        width: cell.width
        height: cell.captionBox
        text: cell.item ? cell.item.title : ""
        fontSize: cell.captionFont
    }

    Text {
        id: titleText
        visible: !cell.placeholder && !cell.fixedExtent
        anchors.top: poster.bottom
        anchors.topMargin: 8
        width: cell.width
        height: cell.desktop ? 42 : implicitHeight
        text: cell.item ? (cell.desktop ? cell.item.cardTitleWithYear : cell.item.title) : ""
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: cell.captionFont
        font.weight: Font.DemiBold
        lineHeight: cell.desktop ? 1.25 : 1.1
        maximumLineCount: cell.desktop ? 2 : 1
        wrapMode: cell.desktop ? Text.Wrap : Text.NoWrap
        elide: Text.ElideRight
        horizontalAlignment: cell.desktop ? Text.AlignHCenter : Text.AlignLeft
        LayoutMirroring.enabled: !cell.desktop
    }
}
