import QtQuick

// A named symbol of the island's icon set, drawn at the given point size.
Image {
    property string name
    property real pointSize: 13

    source: name ? "symbols/" + name + ".svg" : ""
    sourceSize.width: pointSize
    sourceSize.height: pointSize
    fillMode: Image.PreserveAspectFit
}
