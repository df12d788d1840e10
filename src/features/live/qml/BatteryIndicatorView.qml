import QtQuick
import Vanto.Shared
import Vanto.Features.Live

// The header's battery: the level and its glyph; nothing without a battery.
Row {
    id: view

    readonly property BatteryViewModel viewModel: DeviceStatusFeature.makeBatteryViewModel(view)

    visible: view.viewModel.hasLevel
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: view.viewModel.accessibilityLabel

    Text {
        objectName: "level"
        anchors.verticalCenter: parent.verticalCenter
        text: view.viewModel.levelText
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 11
        font.weight: Font.DemiBold
        Accessible.ignored: true
    }

    SymbolIcon {
        objectName: "glyph"
        anchors.verticalCenter: parent.verticalCenter
        width: size
        height: size
        size: 13
        name: view.viewModel.symbolName
        color: view.viewModel.glyphColors[0]
        colors: view.viewModel.glyphColors
        Accessible.ignored: true
    }
}
