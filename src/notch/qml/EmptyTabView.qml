import QtQuick
import Vanto.Notch
import Vanto.Shared

// Stands in for a tab whose feature view has not been added yet. Every tab
// view receives the theme and the island's context.
Item {
    property ThemePalette notchTheme
    property IslandContext islandContext
}
