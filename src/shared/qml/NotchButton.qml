import QtQuick

// The base of every pressable control in the island, made of Qt Quick items
// alone: the closed island and the header load no control library for it.
// What it shows is its children. A press from assistive technology, Space or
// Return does what a click does; Tab reaches it without a click ever taking the
// keyboard, and a ring shows where the keyboard is.
Item {
    id: control

    property string text
    property bool hoverEnabled: true
    readonly property bool hovered: hover.hovered
    // Only Tab gives it the keyboard, so the keyboard is where the ring shows.
    readonly property bool visualFocus: activeFocus
    // The ring hugs circles and capsules; square controls set their own.
    property real focusRingRadius: Math.min(width, height) / 2 + 2

    signal clicked

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: control.pressFromKeyboardOrAssistant()
    Keys.onEnterPressed: control.pressFromKeyboardOrAssistant()
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            control.pressFromKeyboardOrAssistant()
    }

    function pressFromKeyboardOrAssistant() {
        if (control.enabled)
            control.clicked()
    }

    // The button role already lists "Press"; a handler on the attached
    // Accessible would list it a second time, this takes the press alone.
    function accessiblePressAction() {
        control.pressFromKeyboardOrAssistant()
    }

    // Hover from hover events alone: a pointer area shown again takes the
    // last position the window saw as hovering, long after the pointer left.
    HoverHandler {
        id: hover

        enabled: control.hoverEnabled
    }

    MouseArea {
        anchors.fill: parent
        // A round control's mask is its hit area.
        containmentMask: control.containmentMask
        onClicked: control.clicked()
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
