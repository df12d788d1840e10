import QtQuick
import Vanto.Shared

// The Timer section of the settings form.
SettingsSection {
    id: section

    required property AppSettings settings

    title: qsTr("Timer")

    SettingsToggleRow {
        objectName: "playsTimerSound"
        text: qsTr("Play a Sound When Done")
        checked: section.settings.playsTimerSound
        onToggled: wanted => section.settings.playsTimerSound = wanted
    }
}
