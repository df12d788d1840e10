pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Vanto.Shared
import Vanto.Notch
import Vanto.Features.Shelf

// The Shelf tab: a dashed drop area while empty, else the row of tiles (led
// by "Drag all" from two files on) with the Share and Clear buttons.
Item {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext
    readonly property ShelfViewModel viewModel: ShelfFeature.makeViewModel(view)

    Binding { target: view.viewModel; property: "onScreen"; value: view.visible }
    Binding { target: view.viewModel; property: "pixelRatio"; value: Screen.devicePixelRatio }

    function beginHold() {
        if (view.islandContext)
            view.islandContext.beginModalInteraction()
    }

    function endHold() {
        if (view.islandContext)
            view.islandContext.endModalInteraction()
    }

    Connections {
        target: view.viewModel

        function onMenuOpened() {
            view.beginHold()
        }

        function onMenuClosed() {
            view.endHold()
        }
    }

    Item {
        objectName: "emptyState"
        anchors.fill: parent
        visible: view.viewModel.count === 0

        Shape {
            anchors.fill: parent

            ShapePath {
                strokeColor: Qt.rgba(view.notchTheme.firstAccent.r, view.notchTheme.firstAccent.g, view.notchTheme.firstAccent.b, 0.45)
                strokeWidth: 1.5
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 3.33]
                fillColor: "transparent"
                startX: 14.75
                startY: 0.75

                PathLine { x: view.width - 14.75; y: 0.75 }
                PathArc { x: view.width - 0.75; y: 14.75; radiusX: 14; radiusY: 14 }
                PathLine { x: view.width - 0.75; y: view.height - 14.75 }
                PathArc { x: view.width - 14.75; y: view.height - 0.75; radiusX: 14; radiusY: 14 }
                PathLine { x: 14.75; y: view.height - 0.75 }
                PathArc { x: 0.75; y: view.height - 14.75; radiusX: 14; radiusY: 14 }
                PathLine { x: 0.75; y: 14.75 }
                PathArc { x: 14.75; y: 0.75; radiusX: 14; radiusY: 14 }
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "tray.and.arrow.down.fill"
                size: 22
                colors: view.notchTheme.accentColors
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Drop files here")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: view.notchTheme.primaryText
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Drag files onto the notch to keep them handy")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: view.notchTheme.tertiaryText
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
    }

    Row {
        id: shelfRow

        objectName: "shelf"
        anchors.centerIn: parent
        height: parent.height
        spacing: 10
        visible: view.viewModel.count > 0

        Row {
            height: parent.height
            spacing: 8

            DragAllTile {
                id: dragAll

                objectName: "dragAll"
                anchors.verticalCenter: parent.verticalCenter
                visible: view.viewModel.count >= 2
                notchTheme: view.notchTheme
                count: view.viewModel.count
                urls: view.viewModel.urls
                onDragStarted: view.beginHold()
                onDragFinished: view.endHold()
            }

            ListView {
                id: tiles

                objectName: "tiles"
                width: Math.min(count * (76 + spacing) - spacing + rightMargin,
                                view.width - buttons.width - shelfRow.spacing - (dragAll.visible ? dragAll.width + parent.spacing : 0))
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
                    onWheel: event => tiles.flick(event.angleDelta.y * 10, 0)
                }

                WheelHandler {
                    acceptedDevices: PointerDevice.Mouse
                    orientation: Qt.Horizontal
                    onWheel: event => tiles.flick(event.angleDelta.x * 10, 0)
                }

                delegate: ShelfItemTile {
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    notchTheme: view.notchTheme
                    onOpenClicked: view.viewModel.open(itemId)
                    onRemoveClicked: view.viewModel.remove(itemId)
                    onMenuRequested: view.viewModel.showMenu(itemId)
                    onDragStarted: view.beginHold()
                    onDragFinished: view.endHold()
                }
            }
        }

        Column {
            id: buttons

            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            NotchRoundButton {
                objectName: "share"
                notchTheme: view.notchTheme
                symbol: "square.and.arrow.up"
                Accessible.name: qsTr("Share")
                onClicked: view.viewModel.showShareMenu()
            }

            NotchRoundButton {
                objectName: "clearShelf"
                notchTheme: view.notchTheme
                symbol: "trash"
                Accessible.name: qsTr("Clear Shelf")
                onClicked: view.viewModel.clear()
            }
        }
    }
}
