import QtQuick
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Live

// One side of the timer item: its symbol on the leading side, the time left
// on the trailing side, redrawn each second only while that side is on screen
// (not while its island is hidden, as over the lock screen).
Item {
    id: view

    property int edge
    property CompactActivityModel model
    readonly property TimerViewModel viewModel: TimerFeature.makeViewModel(view)

    Binding {
        target: view.viewModel
        property: "isOnScreen"
        value: view.visible && view.Window.visibility !== Window.Hidden
            && view.edge === CompactActivityModel.Trailing
    }

    SymbolIcon {
        objectName: "symbol"
        anchors.centerIn: parent
        width: size
        height: size
        size: 13
        visible: view.edge === CompactActivityModel.Leading
        name: view.viewModel.compactSymbol
        colors: view.model ? view.model.accentColors : []
    }

    Text {
        objectName: "time"
        anchors.centerIn: parent
        visible: view.edge === CompactActivityModel.Trailing
        text: view.viewModel.timeText
        textFormat: Text.PlainText
        color: "white"
        opacity: view.viewModel.isRunning ? 1 : 0.6
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
}
