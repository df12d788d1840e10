import QtQuick
import Vanto.Shared

// The condition's symbol: calm kinds pulse, rain, snow and storms flicker;
// still under Reduce Motion and while hidden.
SymbolIcon {
    id: icon

    property string symbolName
    property bool flickers
    property bool reduceMotion

    name: symbolName
    size: 16
    Accessible.ignored: true

    SequentialAnimation on opacity {
        running: icon.visible && !icon.reduceMotion
        loops: Animation.Infinite
        alwaysRunToEnd: true

        NumberAnimation {
            to: icon.flickers ? 0.35 : 0.5
            duration: icon.flickers ? 450 : 1000
            easing.type: Easing.InOutQuad
        }

        NumberAnimation {
            to: 1
            duration: icon.flickers ? 450 : 1000
            easing.type: Easing.InOutQuad
        }
    }
}
