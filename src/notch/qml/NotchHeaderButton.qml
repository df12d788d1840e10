import QtQuick
import Vanto.Notch
import Vanto.Shared

// A plain header button: a 12-point symbol in a 24 x 22 hit area, in the
// accent colour while selected, with an optional unread dot.
NotchButton {
    id: button

    property string symbolName
    property string label
    property bool isSelected: false
    property bool showsDot: false
    required property ThemePalette notchTheme
    required property NotchHeaderModel header

    width: 24
    height: 22
    hoverEnabled: true
    focusRingRadius: 6
    Accessible.name: label

    SymbolIcon {
        anchors.centerIn: parent
        width: size
        height: size
        size: 12
        name: button.symbolName
        color: button.isSelected ? button.notchTheme.firstAccent : button.notchTheme.tertiaryText

        Behavior on color {
            enabled: button.header.animatesSelection
            ColorAnimation {
                duration: button.header.selectionDuration
                easing: button.header.selectionEasing
            }
        }
    }

    Rectangle {
        objectName: "unreadDot"
        x: button.width - width - 3
        y: 2
        width: 6
        height: 6
        radius: 3
        color: button.notchTheme.firstAccent
        visible: button.showsDot
    }

    NotchToolTip {
        text: button.label
        shown: button.hovered
        delay: 700
    }
}
