import QtQuick
import Vanto.Shared

// The Messages section of the settings form. There is no privacy pane to
// send the user to here, so no access row.
SettingsSection {
    id: section

    required property AppSettings settings

    title: qsTr("Messages")
    footer: qsTr("Shows new iMessages and texts from a Messages database in your home folder. Messages stay on this computer and aren't saved by Vanto.")

    SettingsToggleRow {
        objectName: "showsMessages"
        text: qsTr("Show New Messages")
        checked: section.settings.showsMessages
        onToggled: wanted => section.settings.showsMessages = wanted
    }

    SettingsToggleRow {
        objectName: "opensIslandForMessages"
        visible: section.settings.showsMessages
        text: qsTr("Open the Island When a Message Arrives")
        checked: section.settings.opensIslandForMessages
        onToggled: wanted => section.settings.opensIslandForMessages = wanted
    }
}
