import QtQuick

// Stands in for a tab whose feature view has not been added yet.
Item {
}
