import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A labelled switch of the settings form. It shows `checked` and only asks for
// the change: whatever the setting ends up holding is what it shows.
RowLayout {
    id: row

    property alias text: label.text
    property bool checked
    signal toggled(bool wanted)

    Layout.fillWidth: true

    Label {
        id: label

        Layout.fillWidth: true
        elide: Text.ElideRight
    }

    Switch {
        id: control

        objectName: row.objectName + "Switch"
        checkable: false
        checked: row.checked
        Accessible.name: label.text
        onClicked: row.toggled(!row.checked)

        // The stock switch lists "Press" but ignores it; a handler on the
        // attached Accessible would list it a second time.
        function accessiblePressAction() {
            if (control.enabled)
                control.clicked()
        }
    }
}
