import QtQuick
import Vanto.Shared

// Wraps content that fades in and grows slightly from its top edge as
// `isHidden` turns false. The curve is the shared ease-in-out unless the
// caller passes its own (a spring's). No blur: the software scene graph the
// app runs on has no shader effects.
Item {
    id: reveal

    property bool isHidden: false
    property int duration: Motion.sharedDuration
    property var easingCurve: Motion.sharedEasing
    default property alias content: holder.data

    // 0 when hidden, 1 when shown.
    property real shown: isHidden ? 0 : 1

    Behavior on shown {
        NumberAnimation {
            duration: reveal.duration
            easing: reveal.easingCurve
        }
    }

    implicitWidth: holder.implicitWidth
    implicitHeight: holder.implicitHeight

    Item {
        id: holder

        anchors.fill: parent
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        opacity: reveal.shown
        scale: 0.96 + 0.04 * reveal.shown
        transformOrigin: Item.Top
    }
}
