import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Settings

// The settings form: every setting in its section, the sections in a fixed
// order whatever order the features were added in. Each control shows its
// setting and only asks for changes; what the settings hold is what shows.
ScrollView {
    id: form

    required property SettingsViewModel viewModel
    required property IslandPreviewModel preview
    required property UpdateController updates
    readonly property AppSettings settings: viewModel.settings

    contentWidth: availableWidth

    ColumnLayout {
        objectName: "sections"
        x: 20
        width: form.availableWidth - 40
        spacing: 18

        Item {
            Layout.preferredHeight: 2
        }

        IslandPreviewView {
            objectName: "islandPreview"
            Layout.fillWidth: true
            model: form.preview
            settings: form.settings
        }

        SettingsSection {
            objectName: "themeSection"
            title: qsTr("Theme")

            ThemePickerView {
                objectName: "themePicker"
                Layout.fillWidth: true
                settings: form.settings
            }
        }

        SettingsSection {
            objectName: "islandSection"
            title: qsTr("Island")
            headerAccessory: SettingsButton {
                objectName: "resetIsland"
                text: qsTr("Reset")
                font.pixelSize: 11
                implicitWidth: implicitContentWidth + 20
                implicitHeight: implicitContentHeight + 8
                enabled: !form.viewModel.isIslandAtDefaults
                onClicked: form.viewModel.resetIslandSize()
            }

            SettingsSliderRow {
                objectName: "islandWidth"
                title: qsTr("Width")
                viewModel: form.viewModel
                setting: "islandWidth"
            }

            SettingsSliderRow {
                objectName: "islandHeight"
                title: qsTr("Height")
                viewModel: form.viewModel
                setting: "islandHeight"
            }

            SettingsSliderRow {
                objectName: "cornerRadius"
                title: qsTr("Corner Radius")
                viewModel: form.viewModel
                setting: "cornerRadius"
            }
        }

        SettingsSection {
            objectName: "generalSection"
            title: qsTr("General")

            SettingsToggleRow {
                objectName: "launchesAtLogin"
                text: qsTr("Open at Login")
                checked: form.viewModel.launchesAtLogin
                onToggled: wanted => form.viewModel.setLaunchesAtLogin(wanted)
            }

            Label {
                objectName: "loginItemFailure"
                visible: text !== ""
                text: form.viewModel.loginItemFailure
                color: "red"
                wrapMode: Text.Wrap
                font.pixelSize: 11
                Layout.fillWidth: true
            }

            SettingsPickerRow {
                objectName: "islandShortcut"
                text: qsTr("Keyboard Shortcut")
                settings: form.settings
                setting: "islandShortcut"
            }

            Label {
                objectName: "hotKeyRefused"
                visible: form.viewModel.hotKeyRefused
                text: qsTr("Another program already uses this shortcut, so it does nothing. Choose another one.")
                color: "red"
                wrapMode: Text.Wrap
                font.pixelSize: 11
                Layout.fillWidth: true
            }

            SettingsPickerRow {
                objectName: "hoverOpenSpeed"
                text: qsTr("Open on Hover")
                settings: form.settings
                setting: "hoverOpenSpeed"
            }

            SettingsToggleRow {
                objectName: "playsHaptics"
                text: qsTr("Haptic Feedback")
                checked: form.settings.playsHaptics
                onToggled: wanted => form.settings.playsHaptics = wanted
            }
        }

        FeatureSectionLoader {
            objectName: "homeSection"
            view: form.viewModel.homeSection
            settings: form.settings
        }

        SettingsSection {
            objectName: "besideTheNotchSection"
            title: qsTr("Beside the Notch")
            footer: qsTr("Small live info shown next to the closed notch. Meeting reminders appear 5 minutes before an event. The volume may also show in your desktop's own volume indicator.")

            SettingsToggleRow {
                objectName: "showsMusicInNotch"
                text: qsTr("Music")
                checked: form.settings.showsMusicInNotch
                onToggled: wanted => form.settings.showsMusicInNotch = wanted
            }

            SettingsToggleRow {
                objectName: "showsTimerInNotch"
                text: qsTr("Timer Countdown")
                checked: form.settings.showsTimerInNotch
                onToggled: wanted => form.settings.showsTimerInNotch = wanted
            }

            SettingsToggleRow {
                objectName: "showsMeetingReminders"
                text: qsTr("Meeting Reminders")
                checked: form.settings.showsMeetingReminders
                onToggled: wanted => form.settings.showsMeetingReminders = wanted
            }

            SettingsToggleRow {
                objectName: "showsChargingAlert"
                text: qsTr("Charging")
                checked: form.settings.showsChargingAlert
                onToggled: wanted => form.settings.showsChargingAlert = wanted
            }

            SettingsToggleRow {
                objectName: "showsVolumeInNotch"
                text: qsTr("Volume")
                checked: form.settings.showsVolumeInNotch
                onToggled: wanted => form.settings.showsVolumeInNotch = wanted
            }

            SettingsToggleRow {
                objectName: "showsHeadphonesAlert"
                text: qsTr("Headphones Connected")
                checked: form.settings.showsHeadphonesAlert
                onToggled: wanted => form.settings.showsHeadphonesAlert = wanted
            }

            SettingsToggleRow {
                objectName: "showsUnlockAlert"
                text: qsTr("Unlock")
                checked: form.settings.showsUnlockAlert
                onToggled: wanted => form.settings.showsUnlockAlert = wanted
            }
        }

        FeatureSectionLoader {
            objectName: "shelfSection"
            view: form.viewModel.shelfSection
            settings: form.settings
        }

        FeatureSectionLoader {
            objectName: "messagesSection"
            view: form.viewModel.messagesSection
            settings: form.settings
        }

        FeatureSectionLoader {
            objectName: "clipboardSection"
            view: form.viewModel.clipboardSection
            settings: form.settings
        }

        FeatureSectionLoader {
            objectName: "timerSection"
            view: form.viewModel.timerSection
            settings: form.settings
        }

        SettingsSection {
            objectName: "displaySection"
            title: qsTr("Display")

            SettingsPickerRow {
                objectName: "displayMode"
                text: qsTr("Show On")
                settings: form.settings
                setting: "displayMode"
            }
        }

        AboutSettingsView {
            objectName: "aboutSection"
            Layout.fillWidth: true
            updates: form.updates
        }

        Item {
            Layout.preferredHeight: 2
        }
    }
}
