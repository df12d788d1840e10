import QtQuick
import Vanto.Notch

// The island's outline filled for its theme: black with the theme's tint and
// border, or glass for liquidGlass; a shadow while open. Hangs from the top
// centre of this item, which should leave room below and beside the outline
// for the shadow.
NotchLayers {
    // Left undefined, isExpanded decides whether the glass shows.
    property var showsOpenMaterial

    showsGlass: showsOpenMaterial === undefined ? isExpanded : showsOpenMaterial
}
