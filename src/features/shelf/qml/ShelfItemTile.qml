import QtQuick
import Vanto.Shared
import Vanto.Features.Shelf

// One shelf file: its picture and name on the themed fill. A click opens it,
// a drag copies it out, a right-click offers its conversions; the cross at
// the corner takes it off the shelf.
Item {
    id: tile

    required property string itemId
    required property string name
    required property url url
    required property var picture
    property ThemePalette notchTheme: ThemePalette {}
    signal openClicked
    signal removeClicked
    signal menuRequested
    signal dragStarted
    signal dragFinished

    width: 76
    height: 44 + 5 + label.height + 16

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tile.notchTheme.themedFill
    }

    Column {
        anchors.centerIn: parent
        spacing: 5

        ShelfPicture {
            objectName: "picture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44
            image: tile.picture
        }

        Text {
            id: label

            objectName: "name"
            width: 64
            horizontalAlignment: Text.AlignHCenter
            text: MiddleElision.elided(tile.name, font, width, 1)
            textFormat: Text.PlainText
            color: tile.notchTheme.secondaryText
            font.pixelSize: 11
            font.weight: Font.Medium
            maximumLineCount: 1
        }
    }

    FileDragSource {
        id: source

        objectName: "dragSource"
        anchors.fill: parent
        urls: [tile.url]
        Accessible.role: Accessible.Button
        Accessible.name: tile.name
        onClicked: tile.openClicked()
        onMenuRequested: tile.menuRequested()
        onDragStarted: tile.dragStarted()
        onDragFinished: tile.dragFinished()

        // The button role already lists "Press"; this takes it without listing it again.
        function accessiblePressAction() {
            source.clicked()
        }

        HoverHandler {
            id: hover
        }

        NotchToolTip {
            text: tile.name + qsTr(" — right-click to convert")
            shown: hover.hovered
            delay: 800
        }
    }

    NotchButton {
        objectName: "removeButton"
        x: parent.width - width + 4
        y: -4
        width: 13
        height: 13
        Accessible.name: qsTr("Remove ") + tile.name
        onClicked: tile.removeClicked()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.6)
        }

        SymbolIcon {
            anchors.centerIn: parent
            name: "xmark"
            size: 8
            color: Qt.rgba(0, 0, 0, 0.8)
        }
    }
}
