import QtQuick
import Vanto.Shared
import Vanto.Features.Clipboard

// The Clipboard section of the settings form.
SettingsSection {
    id: section

    required property AppSettings settings

    title: qsTr("Clipboard")
    footer: qsTr("Keeps the last %1 things you copy while Vanto is running. Nothing is saved to disk, and passwords from password managers are skipped.").arg(ClipboardFeature.historyLimit)

    SettingsToggleRow {
        objectName: "keepsClipboardHistory"
        text: qsTr("Clipboard History")
        checked: section.settings.keepsClipboardHistory
        onToggled: wanted => section.settings.keepsClipboardHistory = wanted
    }
}
