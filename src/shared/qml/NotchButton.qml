import QtQuick
import QtQuick.Templates as T

// The base of every pressable control in the island. A press from assistive
// technology, Space or Return does what a click does; Tab reaches it without a
// click ever taking the keyboard, and a ring shows where the keyboard is.
T.AbstractButton {
    id: control

    // The ring hugs circles and capsules; square controls set their own.
    property real focusRingRadius: Math.min(width, height) / 2 + 2

    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.pressFromKeyboardOrAssistant()
    Keys.onReturnPressed: control.pressFromKeyboardOrAssistant()
    Keys.onEnterPressed: control.pressFromKeyboardOrAssistant()

    function pressFromKeyboardOrAssistant() {
        if (control.enabled)
            control.clicked()
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -2
        z: 1
        visible: control.visualFocus
        radius: control.focusRingRadius
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.9)
    }
}
