import QtQuick
import Vanto.Shared
import Vanto.Features.Home

// The card in the middle of the weather effect: the condition's symbol, the
// temperature and the condition with the place, over a translucent dark fill.
Item {
    id: card

    required property WeatherEffectViewModel model

    implicitWidth: column.implicitWidth + 96
    implicitHeight: column.implicitHeight + 60

    SoftShadow {
        x: -30
        y: -30 + 14
        width: card.width + 60
        height: card.height + 60
        blur: 30
        cornerRadius: 38
        color: Qt.rgba(0, 0, 0, 0.3)
    }

    // Stands in for a blurred material: X11 gives no blur behind a window.
    Rectangle {
        anchors.fill: parent
        radius: 38
        color: Qt.rgba(0.1, 0.1, 0.12, 0.35)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.25)
    }

    Column {
        id: column

        anchors.centerIn: parent
        spacing: 4

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: symbol.width
            height: symbol.height + 6

            SymbolIcon {
                id: symbol

                objectName: "effectSymbol"
                name: card.model.symbolName
                size: 64
                color: "white"
            }
        }

        Text {
            objectName: "effectTemperature"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.model.temperature
            color: "white"
            font.pixelSize: 60
            font.weight: Font.Bold
        }

        Text {
            objectName: "effectSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.model.subtitle
            color: Qt.rgba(1, 1, 1, 0.85)
            font.pixelSize: 19
            font.weight: Font.DemiBold
        }
    }
}
