import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Settings

// The form's last section: what the app is, its version, and the update
// check where the build names an update feed.
SettingsSection {
    id: section

    required property UpdateController updates

    title: qsTr("About")

    RowLayout {
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        spacing: 12

        Image {
            source: "AppIcon.svg"
            sourceSize.width: 48
            sourceSize.height: 48
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Accessible.ignored: true
        }

        ColumnLayout {
            spacing: 2

            Label {
                objectName: "title"
                text: "Vanto: Island for Linux"
                font.bold: true
                font.pixelSize: 15
            }

            Label {
                objectName: "version"
                text: qsTr("Version %1").arg(section.updates.currentVersion)
                opacity: 0.6
            }
        }
    }

    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        opacity: 0.6
        text: qsTr("Vanto turns the top of your screen into a living space for music, calendar, messages, files, timers and weather.")
    }

    SettingsToggleRow {
        objectName: "checksAutomatically"
        visible: section.updates.offersChecks
        text: qsTr("Check for Updates Automatically")
        checked: section.updates.checksAutomatically
        onToggled: wanted => section.updates.checksAutomatically = wanted
    }

    RowLayout {
        visible: section.updates.offersChecks
        spacing: 8

        Label {
            text: qsTr("Updates")
            Layout.fillWidth: true
        }

        SettingsButton {
            objectName: "checkNow"
            text: qsTr("Check Now")
            enabled: !section.updates.isChecking
            onClicked: section.updates.checkNow()
        }
    }
}
