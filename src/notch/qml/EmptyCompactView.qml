import QtQuick

// Stands in for a compact side view whose feature has not been added yet.
Item {
    property int edge
    property QtObject model
}
