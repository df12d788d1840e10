import QtQuick
import QtQuick.Shapes
import Vanto.Shared

// A 36-point round control: a symbol on a circle of one fill or the accent
// gradient; the circle is the hit area.
NotchButton {
    id: control

    property string symbol
    property double symbolSize: 14
    property color symbolColor: Qt.rgba(0, 0, 0, 0.85)
    property color fill
    property bool fillsWithAccent: false
    property ThemePalette notchTheme: ThemePalette {}

    implicitWidth: 36
    implicitHeight: 36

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
        color: control.fill

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: control.fillsWithAccent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: control.notchTheme.accentStart }
                GradientStop { position: 0.5; color: control.notchTheme.accentMiddle }
                GradientStop { position: 1; color: control.notchTheme.accentEnd }
            }
        }
    }

    SymbolIcon {
        anchors.centerIn: parent
        width: size
        height: size
        name: control.symbol
        size: control.symbolSize
        color: control.symbolColor
    }
}
