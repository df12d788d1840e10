import QtQuick
import Vanto.Shared

// A preset or "+1 min": the title on a capsule of the chip fill.
NotchButton {
    id: control

    property color fill
    property color textColor: "white"

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 12

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.fill
    }

    Text {
        id: label

        anchors.centerIn: parent
        text: control.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: control.textColor
    }
}
