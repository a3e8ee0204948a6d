import QtQuick
import QtQuick.Controls
import QuorVanta.Core

// A drop-down of the dialogs, framed like their text fields: the bare control's fill is the
// card's own, so without a frame it did not read as something to press.
ComboBox {
    id: box

    font.family: AppTheme.fontFamily
    background: Rectangle {
        implicitWidth: 140
        implicitHeight: 40
        radius: AppTheme.radiusCompact
        color: AppTheme.fieldFill
        border.width: box.activeFocus || box.down ? 2 : 1
        border.color: box.activeFocus || box.down ? AppTheme.accent : AppTheme.white12
    }
}
