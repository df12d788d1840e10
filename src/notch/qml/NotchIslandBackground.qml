import QtQuick
import Vanto.Notch

// The island's outline filled for its theme: black with the theme's tint and
// border, or glass for liquidGlass; a shadow while open. Hangs from the top
// centre of this item, which should leave room below and beside the outline
// for the shadow.
Item {
    id: background

    property real shapeWidth
    property real shapeHeight
    property real topCornerRadius
    property real bottomCornerRadius
    property string theme: "aurora"
    property bool isExpanded
    // Left undefined, isExpanded decides whether the glass shows.
    property var showsOpenMaterial

    readonly property bool isGlass: theme === "liquidGlass"
    readonly property bool showsGlass: showsOpenMaterial === undefined ? isExpanded : showsOpenMaterial

    component Layer: NotchLayer {
        anchors.fill: parent
        shapeWidth: background.shapeWidth
        shapeHeight: background.shapeHeight
        topCornerRadius: background.topCornerRadius
        bottomCornerRadius: background.bottomCornerRadius
        theme: background.theme
        visible: opacity > 0
    }

    NotchShadow {
        anchors.fill: parent
        shapeWidth: background.shapeWidth
        shapeHeight: background.shapeHeight
        topCornerRadius: background.topCornerRadius
        bottomCornerRadius: background.bottomCornerRadius
        theme: background.theme
        isExpanded: background.isExpanded
    }

    Item {
        anchors.fill: parent
        visible: !background.isGlass

        Layer {
            role: NotchLayer.Black
        }
        Layer {
            role: NotchLayer.Tint
            opacity: background.isExpanded ? 1 : 0
        }
        Layer {
            role: NotchLayer.Border
            opacity: background.isExpanded ? 1 : 0
        }
    }

    Item {
        anchors.fill: parent
        visible: background.isGlass

        Layer {
            role: NotchLayer.Glass
            visible: background.showsGlass
        }
        Layer {
            role: NotchLayer.Black
            opacity: 0.28
            visible: background.showsGlass
        }
        Layer {
            role: NotchLayer.GlassTopBand
        }
        Layer {
            role: NotchLayer.GlassBorder
            opacity: background.isExpanded ? 1 : 0
        }
        Layer {
            role: NotchLayer.Black
            opacity: background.isExpanded ? 0 : 1
        }
    }
}
