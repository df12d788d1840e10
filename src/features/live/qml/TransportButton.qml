import QtQuick
import Vanto.Shared

// A plain previous or next button: the symbol in a 28 x 28 frame that is all hit area.
NotchButton {
    id: control

    property string symbol
    property color color

    implicitWidth: 28
    implicitHeight: 28

    SymbolIcon {
        anchors.centerIn: parent
        name: control.symbol
        size: 12
        color: control.color
    }
}
