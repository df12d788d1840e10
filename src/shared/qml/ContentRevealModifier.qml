import QtQuick
import Qt5Compat.GraphicalEffects
import Vanto.Shared

// Wraps content that fades in, sharpens and grows slightly from its top edge
// as `isHidden` turns false. The curve is the shared ease-in-out unless the
// caller passes its own (a spring's). The blur needs shader effects, which the
// software scene graph lacks: there the content only fades and scales.
Item {
    id: reveal

    property bool isHidden: false
    property int duration: Motion.sharedDuration
    property var easingCurve: Motion.sharedEasing
    default property alias content: holder.data

    // 0 when hidden, 1 when shown.
    property real shown: isHidden ? 0 : 1
    readonly property bool canBlur: GraphicsInfo.api !== GraphicsInfo.Software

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
        layer.enabled: reveal.canBlur && reveal.shown < 1
        layer.effect: FastBlur {
            radius: 4 * (1 - reveal.shown)
        }
    }
}
