pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Vanto.Shared
import Vanto.Features.Home

// The shortcut editor: the stored applications, missing ones marked and
// still removable, and a picker of the installed applications to add.
ColumnLayout {
    id: section

    readonly property AppShortcutsViewModel viewModel: HomeFeature.makeAppShortcutsViewModel(section)
    readonly property AppPickerViewModel picker: HomeFeature.makeAppPickerViewModel(section)

    spacing: 6

    Repeater {
        model: section.viewModel.entries

        delegate: RowLayout {
            id: entry

            required property var modelData

            objectName: "shortcutEntry"
            spacing: 8

            Image {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                sourceSize.width: 40
                sourceSize.height: 40
                source: "image://appicon/" + entry.modelData.icon
                opacity: entry.modelData.isMissing ? 0.4 : 1
            }

            Label {
                text: entry.modelData.isMissing ? qsTr("%1 (missing)").arg(entry.modelData.name) : entry.modelData.name
                opacity: entry.modelData.isMissing ? 0.6 : 1
            }

            Item {
                Layout.fillWidth: true
            }

            SettingsButton {
                objectName: "removeShortcut"
                flat: true
                Accessible.name: qsTr("Remove %1").arg(entry.modelData.name)
                onClicked: section.viewModel.removeShortcut(entry.modelData.path)

                contentItem: SymbolIcon {
                    name: "minus.circle.fill"
                    size: 14
                    color: "red"
                }
            }
        }
    }

    SettingsButton {
        objectName: "addApps"
        text: qsTr("Add App\u2026")
        enabled: section.viewModel.canAdd
        onClicked: {
            section.picker.reload()
            chooser.open()
        }
    }

    Popup {
        id: chooser

        // Over the middle of the window, whatever part of the form is scrolled into view.
        anchors.centerIn: T.Overlay.overlay
        modal: true
        width: 320
        height: 360

        ColumnLayout {
            anchors.fill: parent

            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                visible: section.picker.isLoading
                running: visible
            }

            ListView {
                objectName: "installedApps"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: section.picker.applications

                delegate: CheckDelegate {
                    id: application

                    required property string path
                    required property string name
                    required property bool isChosen

                    objectName: "installedApp_" + name
                    width: ListView.view.width
                    text: name
                    checked: isChosen
                    Accessible.name: name
                    onToggled: section.picker.toggle(path)

                    // Without these an assistive press would tick the box and choose
                    // nothing. The check box role already lists both actions; handlers
                    // on the attached Accessible would list each a second time.
                    function accessiblePressAction() {
                        section.picker.toggle(application.path)
                    }

                    function accessibleToggleAction() {
                        section.picker.toggle(application.path)
                    }
                }
            }

            RowLayout {
                Item {
                    Layout.fillWidth: true
                }

                SettingsButton {
                    text: qsTr("Cancel")
                    onClicked: chooser.close()
                }

                SettingsButton {
                    objectName: "addChosen"
                    text: qsTr("Add")
                    enabled: section.picker.chosenPaths.length > 0
                    onClicked: {
                        section.viewModel.addApplications(section.picker.chosenPaths)
                        chooser.close()
                    }
                }
            }
        }
    }
}
