import QtQuick
import QtQuick.Layouts
import Vanto.Shared

// The Home section of the settings form. Each editor is made while its switch
// is on and dropped when it goes off, so it starts afresh next time.
SettingsSection {
    id: section

    required property AppSettings settings

    title: qsTr("Home")

    SettingsToggleRow {
        objectName: "showsSearchBar"
        text: qsTr("Search Bar")
        checked: section.settings.showsSearchBar
        onToggled: wanted => section.settings.showsSearchBar = wanted
    }

    SettingsPickerRow {
        objectName: "searchEngine"
        visible: section.settings.showsSearchBar
        text: qsTr("Search With")
        settings: section.settings
        setting: "searchEngine"
    }

    SettingsToggleRow {
        objectName: "showsAppShortcuts"
        text: qsTr("App Shortcuts")
        checked: section.settings.showsAppShortcuts
        onToggled: wanted => section.settings.showsAppShortcuts = wanted
    }

    Loader {
        objectName: "appShortcutsEditor"
        Layout.fillWidth: true
        active: section.settings.showsAppShortcuts
        visible: active
        source: "AppShortcutsSettingsView.qml"
    }

    SettingsToggleRow {
        objectName: "showsWeather"
        text: qsTr("Weather")
        checked: section.settings.showsWeather
        onToggled: wanted => section.settings.showsWeather = wanted
    }

    Loader {
        objectName: "weatherEditor"
        Layout.fillWidth: true
        active: section.settings.showsWeather
        visible: active
        source: "WeatherSettingsView.qml"
    }
}
