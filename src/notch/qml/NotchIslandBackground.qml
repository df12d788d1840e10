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

    NotchShadow {
        width: background.width
        height: background.height
        shapeWidth: background.shapeWidth
        shapeHeight: background.shapeHeight
        topCornerRadius: background.topCornerRadius
        bottomCornerRadius: background.bottomCornerRadius
        theme: background.theme
        isExpanded: background.isExpanded
        visible: background.isExpanded
    }

    Item {
        width: background.width
        height: background.height
        visible: !background.isGlass

        NotchLayer {
            role: NotchLayer.Black
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            visible: opacity > 0
        }
        NotchLayer {
            role: NotchLayer.Tint
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            opacity: background.isExpanded ? 1 : 0
            visible: opacity > 0
        }
        NotchLayer {
            role: NotchLayer.Border
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            opacity: background.isExpanded ? 1 : 0
            visible: opacity > 0
        }
    }

    Item {
        width: background.width
        height: background.height
        visible: background.isGlass

        NotchLayer {
            role: NotchLayer.Glass
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            visible: background.showsGlass
        }
        NotchLayer {
            role: NotchLayer.Black
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            opacity: 0.28
            visible: background.showsGlass
        }
        NotchLayer {
            role: NotchLayer.GlassTopBand
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            visible: opacity > 0
        }
        NotchLayer {
            role: NotchLayer.GlassBorder
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            opacity: background.isExpanded ? 1 : 0
            visible: opacity > 0
        }
        NotchLayer {
            role: NotchLayer.Black
            width: background.width
            height: background.height
            shapeWidth: background.shapeWidth
            shapeHeight: background.shapeHeight
            topCornerRadius: background.topCornerRadius
            bottomCornerRadius: background.bottomCornerRadius
            theme: background.theme
            opacity: background.isExpanded ? 0 : 1
            visible: opacity > 0
        }
    }
}
