import QtQuick
import QtQuick.Shapes

// Marks the open island as a drop target: a faint accent fill inside a dashed
// accent border (7 drawn, 5 apart, 2 wide). Takes no mouse events.
Item {
    id: highlight

    property color color

    readonly property real radius: 14
    readonly property real lineWidth: 2

    // Qt draws circular corners; the continuous corner style is approximated by them.
    Rectangle {
        anchors.fill: parent
        radius: highlight.radius
        color: Qt.rgba(highlight.color.r, highlight.color.g, highlight.color.b, 0.1)
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            id: border

            readonly property real inset: highlight.lineWidth / 2
            readonly property real r: highlight.radius - inset
            readonly property real right: highlight.width - inset
            readonly property real bottom: highlight.height - inset

            strokeColor: Qt.rgba(highlight.color.r, highlight.color.g, highlight.color.b, 0.8)
            strokeWidth: highlight.lineWidth
            strokeStyle: ShapePath.DashLine
            dashPattern: [3.5, 2.5]
            fillColor: "transparent"
            startX: inset + r
            startY: inset

            PathLine { x: border.right - border.r; y: border.inset }
            PathArc { x: border.right; y: border.inset + border.r; radiusX: border.r; radiusY: border.r }
            PathLine { x: border.right; y: border.bottom - border.r }
            PathArc { x: border.right - border.r; y: border.bottom; radiusX: border.r; radiusY: border.r }
            PathLine { x: border.inset + border.r; y: border.bottom }
            PathArc { x: border.inset; y: border.bottom - border.r; radiusX: border.r; radiusY: border.r }
            PathLine { x: border.inset; y: border.inset + border.r }
            PathArc { x: border.inset + border.r; y: border.inset; radiusX: border.r; radiusY: border.r }
        }
    }
}
