import QtQuick
import Vanto.Shared

// A symbol on a circle in the themed fill, named by its tooltip; the circle is
// the hit area.
NotchButton {
    id: control

    property ThemePalette notchTheme: ThemePalette {}
    property string symbol

    implicitWidth: 34
    implicitHeight: 34
    hoverEnabled: true

    NotchToolTip {
        text: control.Accessible.name
        shown: control.hovered
        delay: 800
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: control.notchTheme.themedFill
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: control.symbol
        size: 13
        color: control.notchTheme.firstAccent
    }
}
