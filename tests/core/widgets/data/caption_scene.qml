import QtQuick
import QuorVanta.Core
import "file://@WIDGETS@"

Item {
    width: 400
    height: 200
    property alias latin: latin
    property alias persian: persian
    EnglishPosterCaption { id: latin; width: 60; fontSize: 12.5 }
    EnglishPosterCaption { id: persian; y: 50; width: 60; fontSize: 12.5 }
}
