import QtQuick
import Vanto.Notch
import Vanto.Shared

// The row level with the notch: the six tab buttons on the leading side, the
// battery indicator and the settings button on the trailing side.
Item {
    id: headerView

    required property NotchHeaderModel header
    required property ThemePalette notchTheme

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Repeater {
            // A delegate sees only its entry, so each entry carries the header and theme.
            model: Array.from(headerView.header.tabs, tab => Object.assign({
                header: headerView.header,
                notchTheme: headerView.notchTheme
            }, tab))

            NotchHeaderButton {
                required property var modelData

                objectName: "tab_" + modelData.symbolName
                symbolName: modelData.symbolName
                label: modelData.label
                isSelected: modelData.header.selectedTab === modelData.tab
                showsDot: modelData.tab === modelData.header.unreadTab && modelData.header.showsUnreadDot
                notchTheme: modelData.notchTheme
                header: modelData.header
                onClicked: modelData.header.select(modelData.tab)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            id: batteryIndicator

            anchors.verticalCenter: parent.verticalCenter
            source: headerView.header.batteryIndicatorView
        }

        Item {
            width: 6
            height: 1
            visible: batteryIndicator.status !== Loader.Null
        }

        NotchHeaderButton {
            objectName: "settingsButton"
            symbolName: "gearshape.fill"
            label: qsTr("Settings")
            notchTheme: headerView.notchTheme
            header: headerView.header
            onClicked: headerView.header.openSettingsWindow()
        }
    }
}
