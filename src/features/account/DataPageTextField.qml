import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The account pages' inputs: a dark fill, a grey outline that turns amber with the focus, the
// hint right to left.
TextField {
    id: field
    implicitHeight: 48
    color: AppTheme.onSurface
    font.family: AppTheme.fontFamily
    font.pixelSize: AppTheme.fontBody
    placeholderTextColor: AppTheme.accountPlaceholder
    leftPadding: 14
    rightPadding: 14
    selectByMouse: true
    background: Rectangle {
        radius: AppTheme.radiusControl
        color: AppTheme.accountFill7
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppTheme.accent : AppTheme.accountOutline
    }
}
