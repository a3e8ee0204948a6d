import QtQuick
import QuorVanta.Core
import QuorVanta

// The card of the shell's modal dialogs: the dialog's content in a column, 20 inside each edge.
Rectangle {
    id: card

    default property alias content: column.data

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 40
    radius: AppTheme.radiusControl
    color: AppTheme.surface
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        id: column
        x: 20
        y: 20
        width: card.width - 40
    }
}
