import QtQuick
import QtQuick.Templates as T

T.ScrollIndicator {
    visible: false
    implicitWidth: 0
    implicitHeight: 0
}
