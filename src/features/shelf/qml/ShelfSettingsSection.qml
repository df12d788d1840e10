import QtQuick
import Vanto.Shared

// The Shelf section of the settings form.
SettingsSection {
    id: section

    required property AppSettings settings

    title: qsTr("Shelf")

    SettingsToggleRow {
        objectName: "addsScreenshotsToShelf"
        text: qsTr("Add Screenshots to Shelf")
        checked: section.settings.addsScreenshotsToShelf
        onToggled: wanted => section.settings.addsScreenshotsToShelf = wanted
    }
}
