import QtQuick
import Vanto.Shared

// The small call-to-action of the feature cards: `text` on an accent capsule;
// handle `clicked` for the action.
NotchButton {
    id: control

    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4

    contentItem: Text {
        text: control.text
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Qt.rgba(0, 0, 0, 0.85)
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
    }

    background: Rectangle {
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: control.notchTheme.accentStart }
            GradientStop { position: 0.5; color: control.notchTheme.accentMiddle }
            GradientStop { position: 1; color: control.notchTheme.accentEnd }
        }
    }
}
