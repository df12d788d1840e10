import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Settings

// A number setting: a slider over the setting's own bounds and the value in
// points, which can also be typed. Both store whole numbers within the bounds.
RowLayout {
    id: row

    property alias title: label.text
    required property SettingsViewModel viewModel
    required property string setting

    Layout.fillWidth: true
    spacing: 10

    Label {
        id: label

        Layout.preferredWidth: 100
    }

    Slider {
        objectName: row.objectName + "Slider"
        Layout.fillWidth: true
        from: row.viewModel.settings.lowerBound(row.setting)
        to: row.viewModel.settings.upperBound(row.setting)
        value: row.viewModel.settings[row.setting]
        Accessible.name: label.text
        onMoved: row.viewModel.settings.setClamped(row.setting, value)
    }

    TextField {
        id: field

        objectName: row.objectName + "Value"
        Layout.preferredWidth: 56
        horizontalAlignment: TextInput.AlignRight
        opacity: activeFocus ? 1 : 0.6
        background: null
        selectByMouse: true
        Accessible.name: label.text
        onEditingFinished: row.viewModel.setTypedValue(row.setting, text)
        onAccepted: focus = false

        Binding on text {
            when: !field.activeFocus
            value: qsTr("%1 pt").arg(Number(row.viewModel.settings[row.setting]).toFixed(0))
        }
    }
}
