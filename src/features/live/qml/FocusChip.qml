import QtQuick
import Vanto.Shared

// A focus preset: "25 + 5" on an accent capsule, described on hover.
NotchButton {
    id: control

    property string description
    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: label.implicitWidth + 22
    implicitHeight: label.implicitHeight + 12
    hoverEnabled: true
    Accessible.name: description
    Accessible.description: text

    NotchToolTip {
        text: control.description
        shown: control.hovered
        delay: 500
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: control.notchTheme.accentStart }
            GradientStop { position: 0.5; color: control.notchTheme.accentMiddle }
            GradientStop { position: 1; color: control.notchTheme.accentEnd }
        }
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: control.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Qt.rgba(0, 0, 0, 0.85)
    }
}
