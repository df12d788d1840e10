pragma ComponentBehavior: Bound

import QtQuick
import Vanto.Shared
import Vanto.Features.Clipboard

// The Clipboard tab: the history off, empty, or as a row of cards newest
// first with the Clear button at its end.
Item {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property QtObject islandContext
    readonly property ClipboardViewModel viewModel: ClipboardFeature.makeViewModel(view)

    Binding { target: view.viewModel; property: "onScreen"; value: view.visible }

    ClipboardStatePanel {
        objectName: "offState"
        anchors.fill: parent
        visible: !view.viewModel.isHistoryOn
        notchTheme: view.notchTheme
        title: qsTr("Clipboard history is off")
        subtitle: qsTr("Turn it on to see what you copy here")
        buttonTitle: qsTr("Turn On")
        onButtonClicked: view.viewModel.turnOn()
    }

    ClipboardStatePanel {
        objectName: "emptyState"
        anchors.fill: parent
        visible: view.viewModel.isHistoryOn && view.viewModel.isEmpty
        notchTheme: view.notchTheme
        title: qsTr("Nothing copied yet")
        subtitle: qsTr("Things you copy show up here")
    }

    Row {
        objectName: "history"
        anchors.centerIn: parent
        height: parent.height
        spacing: 10
        visible: view.viewModel.isHistoryOn && !view.viewModel.isEmpty

        ListView {
            id: cards

            objectName: "cards"
            width: Math.min(count * (150 + spacing) - spacing + rightMargin,
                            view.width - clearButton.width - parent.spacing)
            height: parent.height
            orientation: ListView.Horizontal
            spacing: 8
            rightMargin: 5
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: view.viewModel.items

            // A vertical wheel, with Shift or without, scrolls the row as a
            // horizontal one does, a notch at a time.
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse
                onWheel: event => cards.flick(event.angleDelta.y * 10, 0)
            }

            WheelHandler {
                acceptedDevices: PointerDevice.Mouse
                orientation: Qt.Horizontal
                onWheel: event => cards.flick(event.angleDelta.x * 10, 0)
            }

            delegate: ClipboardItemCard {
                y: 5
                height: cards.height - 10
                notchTheme: view.notchTheme
                onCopyClicked: view.viewModel.copy(itemId)
                onRemoveClicked: view.viewModel.remove(itemId)
            }
        }

        NotchRoundButton {
            id: clearButton

            objectName: "clearHistory"
            anchors.verticalCenter: parent.verticalCenter
            notchTheme: view.notchTheme
            symbol: "trash"
            Accessible.name: qsTr("Clear History")
            onClicked: view.viewModel.clear()
        }
    }
}
