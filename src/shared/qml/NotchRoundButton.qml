import QtQuick
import QtQuick.Controls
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
    ToolTip.visible: hovered
    ToolTip.delay: 800
    ToolTip.text: Accessible.name

    background: Rectangle {
        radius: width / 2
        color: control.notchTheme.themedFill
    }

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: control.symbol
            size: 13
            color: control.notchTheme.firstAccent
        }
    }
}
