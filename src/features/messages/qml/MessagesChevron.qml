import QtQuick
import Vanto.Shared

// A plain 20-point paging button; its whole square takes the click.
NotchButton {
    id: control

    property ThemePalette notchTheme: ThemePalette {}
    property string symbol

    implicitWidth: 20
    implicitHeight: 20

    SymbolIcon {
        anchors.centerIn: parent
        name: control.symbol
        size: 10
        color: control.notchTheme.secondaryText
    }
}
