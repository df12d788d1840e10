import QtQuick
import QtQuick.Templates as T
import Vanto.Shared

// A plain previous or next button: the symbol in a 28 x 28 frame that is all hit area.
T.AbstractButton {
    id: control

    property string symbol
    property color color

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: control.symbol
            size: 12
            color: control.color
        }
    }
}
