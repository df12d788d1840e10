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
            model: headerView.header.tabs

            NotchHeaderButton {
                required property var modelData

                objectName: "tab_" + modelData.symbolName
                symbolName: modelData.symbolName
                label: modelData.label
                isSelected: headerView.header.selectedTab === modelData.tab
                showsDot: modelData.tab === headerView.header.unreadTab && headerView.header.showsUnreadDot
                notchTheme: headerView.notchTheme
                header: headerView.header
                onClicked: headerView.header.select(modelData.tab)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            source: headerView.header.batteryIndicatorView
        }

        Item {
            width: 6
            height: 1
            visible: headerView.header.batteryIndicatorView.toString() !== ""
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
