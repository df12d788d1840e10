import QtQuick
import QtQuick.Controls.Basic

// A button of the settings window. The stock button offers assistive
// technology a "Press" but ignores it; here it does what a click does,
// without a handler on the attached Accessible listing "Press" a second time.
Button {
    id: control

    Accessible.name: control.text

    function accessiblePressAction() {
        if (control.enabled)
            control.clicked()
    }
}
