pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Vanto.Shared
import Vanto.Settings

// One swatch per theme; a click chooses it. The chosen one is ringed and ticked.
Flow {
    id: grid

    required property AppSettings settings

    spacing: 8
    topPadding: 6
    bottomPadding: 6

    SettingPicker {
        id: picker
        settings: grid.settings
        setting: "theme"
    }

    Repeater {
        model: picker.keys

        delegate: Item {
            id: cell

            required property string modelData
            required property int index
            readonly property bool isSelected: index === picker.currentIndex

            objectName: "theme_" + modelData
            width: 64
            height: column.implicitHeight + 12
            Accessible.role: Accessible.Button
            Accessible.name: picker.options[index]
            Accessible.checkable: true
            Accessible.checked: isSelected

            // The button role already lists "Press"; this takes it without listing it again.
            function accessiblePressAction() {
                picker.choose(cell.index)
            }

            Column {
                id: column

                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 42
                    height: 42

                    ThemeSwatch {
                        anchors.centerIn: parent
                        width: 34
                        height: 34
                        theme: cell.modelData
                    }

                    Text {
                        objectName: "checkmark"
                        anchors.centerIn: parent
                        visible: cell.isSelected
                        text: "\u2713"
                        color: "white"
                        style: Text.Raised
                        styleColor: Qt.rgba(0, 0, 0, 0.4)
                        font.pixelSize: 13
                        font.bold: true
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: cell.isSelected ? grid.palette.highlight : "transparent"
                    }
                }

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: picker.options[cell.index]
                    font.pixelSize: 11
                    opacity: cell.isSelected ? 1 : 0.6
                }
            }

            TapHandler {
                onTapped: picker.choose(cell.index)
            }
        }
    }
}
