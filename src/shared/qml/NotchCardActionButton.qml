import QtQuick
import Vanto.Shared

// The small call-to-action of the feature cards: `text` on an accent capsule;
// handle `clicked` for the action.
NotchButton {
    id: control

    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    // A card state without an action leaves it untitled and hidden: no
    // control then, so assistive technology does not meet it at all.
    Accessible.ignored: control.text === ""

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

        objectName: "label"
        anchors.centerIn: parent
        text: control.text
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Qt.rgba(0, 0, 0, 0.85)
    }
}
