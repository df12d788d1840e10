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
        // The stock switch ignores an assistive press.
        Accessible.onPressAction: {
            if (control.enabled)
                control.clicked()
        }
        onClicked: row.toggled(!row.checked)
    }
}
