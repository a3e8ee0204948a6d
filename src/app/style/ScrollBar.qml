import QtQuick
import QtQuick.Templates as T

// The application shows no scroll bars anywhere; views still scroll by wheel, drag and keys.
T.ScrollBar {
    visible: false
    implicitWidth: 0
    implicitHeight: 0
    policy: T.ScrollBar.AlwaysOff
}
