import QtQuick
import QuorVanta

// One way to download: an outlined button of fixed height, as wide as the sheet.
TvDialogButton {
    implicitHeight: 52
}
