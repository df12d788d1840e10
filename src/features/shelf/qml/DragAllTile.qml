import QtQuick
import Vanto.Shared
import Vanto.Features.Shelf

// Leads the row from two files on: dragging it copies every shelf file out.
Item {
    id: tile

    property ThemePalette notchTheme: ThemePalette {}
    property int count
    property list<url> urls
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

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44
            height: 44

            SymbolIcon {
                anchors.centerIn: parent
                name: "square.stack.3d.up.fill"
                size: 24
                colors: tile.notchTheme.accentColors
            }
        }

        Text {
            id: label

            objectName: "label"
            width: 64
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Drag all %1").arg(tile.count)
            color: tile.notchTheme.firstAccent
            font.pixelSize: 11
            font.weight: Font.DemiBold
            maximumLineCount: 1
            // From ten files on the count would not fit at full size.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
        }
    }

    FileDragSource {
        objectName: "dragSource"
        anchors.fill: parent
        urls: tile.urls
        // It only drags, which no press can do: shown, not offered as a button.
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Drag all %1 files").arg(tile.count)
        onDragStarted: tile.dragStarted()
        onDragFinished: tile.dragFinished()

        HoverHandler {
            id: hover
        }

        NotchToolTip {
            text: qsTr("Drag to copy all files to a folder")
            shown: hover.hovered
            delay: 800
        }
    }
}
