import QtQuick
import Vanto.Shared

// Covers a card for a moment after it was copied again.
Rectangle {
    id: badge

    property ThemePalette notchTheme: ThemePalette {}

    radius: 12
    color: Qt.rgba(0, 0, 0, 0.55)

    Row {
        anchors.centerIn: parent
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: 12
            colors: badge.notchTheme.accentColors
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Copied")
            color: badge.notchTheme.accentMiddle
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
