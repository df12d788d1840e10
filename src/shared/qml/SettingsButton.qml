import QtQuick
import QtQuick.Controls.Basic

// A button of the settings window. The stock button offers assistive
// technology a "Press" but ignores it; here it does what a click does.
Button {
    id: control

    Accessible.onPressAction: {
        if (control.enabled)
            control.clicked()
    }
}
