import QtQuick
import QtQuick.Shapes
import Vanto.Shared

// The play/pause button: the symbol on a 30-point accent circle, the circle being the hit area.
NotchButton {
    id: control

    property string symbol
    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: 30
    implicitHeight: 30

    containmentMask: Shape {
        width: control.width
        height: control.height
        containsMode: Shape.FillContains

        ShapePath {
            strokeWidth: -1
            PathAngleArc {
                centerX: control.width / 2
                centerY: control.height / 2
                radiusX: control.width / 2
                radiusY: control.height / 2
                sweepAngle: 360
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: control.notchTheme.accentStart }
            GradientStop { position: 0.5; color: control.notchTheme.accentMiddle }
            GradientStop { position: 1; color: control.notchTheme.accentEnd }
        }
    }

    SymbolIcon {
        anchors.centerIn: parent
        name: control.symbol
        size: 13
        color: Qt.rgba(0, 0, 0, 0.85)
    }
}
