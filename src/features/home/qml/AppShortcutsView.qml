pragma ComponentBehavior: Bound
import QtQuick
import Vanto.Shared
import Vanto.Features.Home

// The application shortcuts: one icon per stored application that can be
// started, or a hint while there is none.
Item {
    id: row

    property ThemePalette notchTheme: ThemePalette {}
    readonly property AppShortcutsViewModel viewModel: HomeFeature.makeAppShortcutsViewModel(row)

    onVisibleChanged: if (visible) viewModel.refresh()

    implicitWidth: row.viewModel.shortcuts.length > 0 ? icons.implicitWidth : hint.implicitWidth
    implicitHeight: 28

    Text {
        id: hint

        objectName: "shortcutsHint"
        anchors.verticalCenter: parent.verticalCenter
        visible: row.viewModel.shortcuts.length === 0
        text: qsTr("Add apps in Settings")
        color: row.notchTheme.tertiaryText
        font.pixelSize: 11
        font.weight: Font.Medium
    }

    Row {
        id: icons

        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: row.viewModel.shortcuts

            delegate: Image {
                id: shortcut

                required property var modelData

                objectName: "shortcut"
                width: 24
                height: 24
                sourceSize.width: 48
                sourceSize.height: 48
                source: "image://appicon/" + modelData.icon

                NotchToolTip {
                    text: shortcut.modelData.name
                    shown: area.hovered
                    delay: 800
                }

                NotchButton {
                    id: area

                    objectName: "shortcutButton"
                    anchors.fill: parent
                    hoverEnabled: true
                    focusRingRadius: 6
                    Accessible.name: qsTr("Open %1").arg(shortcut.modelData.name)
                    onClicked: row.viewModel.launch(shortcut.modelData.path)
                }
            }
        }
    }
}
