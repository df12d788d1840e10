import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared

// A labelled picker of the settings form over one stored enumeration.
RowLayout {
    id: row

    property alias text: label.text
    property alias settings: picker.settings
    property alias setting: picker.setting

    Layout.fillWidth: true

    SettingPicker {
        id: picker
    }

    Label {
        id: label

        Layout.fillWidth: true
    }

    ComboBox {
        objectName: row.objectName + "Picker"
        implicitContentWidthPolicy: ComboBox.WidestText
        model: picker.options
        currentIndex: picker.currentIndex
        Accessible.name: label.text
        onActivated: index => picker.choose(index)
    }
}
