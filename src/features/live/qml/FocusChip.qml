import QtQuick
import QtQuick.Controls.Basic
import Vanto.Shared

// A focus preset: "25 + 5" on an accent capsule, described on hover.
NotchButton {
    id: control

    property string description
    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 11
    rightPadding: 11
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    Accessible.name: description
    Accessible.description: text
    ToolTip.visible: hovered
    ToolTip.text: description
    ToolTip.delay: 500

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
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
