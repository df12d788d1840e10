import QtQuick
import Vanto.Notch

// The compact item around the closed notch: the leading side, a gap as wide as
// the notch, the trailing side. Each side is the item's own side view.
Row {
    id: row

    required property CompactActivityModel model
    required property real notchWidth

    Accessible.role: Accessible.Grouping

    Loader {
        id: leading
        width: row.model.sideWidth
        height: row.height
        source: row.model.sideView
    }

    Item {
        width: row.notchWidth
        height: row.height
    }

    Loader {
        id: trailing
        width: row.model.sideWidth
        height: row.height
        source: row.model.sideView
    }

    Binding { target: leading.item; property: "edge"; value: CompactActivityModel.Leading }
    Binding { target: leading.item; property: "model"; value: row.model }
    Binding { target: trailing.item; property: "edge"; value: CompactActivityModel.Trailing }
    Binding { target: trailing.item; property: "model"; value: row.model }
}
