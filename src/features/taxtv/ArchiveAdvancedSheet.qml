import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The advanced filters: genre and country pills, the year and IMDb ranges and their apply.
Popup {
    id: sheet
    objectName: "archiveSheet"

    required property DesktopArchiveScreenState archive

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    height: parent ? parent.height * 0.72 : 0
    modal: true
    focus: true
    padding: 0
    Overlay.modal: Rectangle { color: AppTheme.black54 }
    background: Rectangle {
        color: AppTheme.surface
        radius: AppTheme.radiusSheet
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    component Heading: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        color: AppTheme.white
        font.family: AppTheme.fontFamily
        font.pixelSize: AppTheme.fontSubtitle
        font.weight: Font.Bold
    }
    // Bound to the page's texts, which change only on start and clear-all; what is typed is
    // kept there, so neither a new page nor a pill choice wipes it.
    component RangeField: TextField {
        property int slot
        text: sheet.archive.rangeTexts[slot]
        onTextEdited: sheet.archive.setRangeText(slot, text)
        width: 180
        color: AppTheme.white
        placeholderTextColor: AppTheme.white45
        font.family: AppTheme.fontFamily
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        background: Rectangle { radius: AppTheme.radiusCompact; color: AppTheme.white06; border.color: AppTheme.white15 }
    }

    contentItem: Flickable {
        PopupBackKeys { popup: sheet }
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        contentHeight: column.height + 48
        clip: true
        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 14
            Heading { text: UiTexts.archiveAdvanced; font.pixelSize: AppTheme.fontTitleLarge }
            Heading { text: UiTexts.archiveMovieGenre }
            Flow {
                width: parent.width
                spacing: 7
                Repeater {
                    model: sheet.archive.genres
                    ArchivePill {
                        required property var modelData
                        label: modelData.title
                        onTapped: { sheet.close(); sheet.archive.chooseGenre(modelData.title, modelData.link) }
                    }
                }
            }
            Heading { text: UiTexts.archiveCountry }
            Flow {
                width: parent.width
                spacing: 7
                Repeater {
                    model: sheet.archive.countries
                    ArchivePill {
                        required property var modelData
                        label: modelData.title
                        onTapped: { sheet.close(); sheet.archive.chooseCountry(modelData.title, modelData.link) }
                    }
                }
            }
            Heading { text: UiTexts.archiveYearRange }
            Row {
                anchors.left: parent.left // the start side, mirrored to the right
                spacing: 12
                RangeField { id: fromYear; objectName: "fromYear"; slot: 0; placeholderText: UiTexts.archiveFromYear }
                RangeField { id: toYear; objectName: "toYear"; slot: 1; placeholderText: UiTexts.archiveToYear }
            }
            Heading { text: UiTexts.archiveImdbRange }
            Row {
                anchors.left: parent.left // the start side, mirrored to the right
                spacing: 12
                RangeField { id: fromImdb; objectName: "fromImdb"; slot: 2; placeholderText: UiTexts.archiveFromImdb }
                RangeField { id: toImdb; objectName: "toImdb"; slot: 3; placeholderText: UiTexts.archiveToImdb }
            }
            ArchivePill {
                objectName: "archiveApply"
                anchors.left: parent.left
                accent: true
                label: UiTexts.archiveApply
                onTapped: if (sheet.archive.applyRanges(fromYear.text, toYear.text, fromImdb.text, toImdb.text)) sheet.close()
            }
        }
    }
}
