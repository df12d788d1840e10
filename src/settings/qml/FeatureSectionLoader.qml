import QtQuick
import QtQuick.Layouts
import Vanto.Shared

// The slot of a section that a feature contributes; empty when no feature did.
Loader {
    required property url view
    required property AppSettings settings

    Layout.fillWidth: true
    Component.onCompleted: setSource(view, {settings: settings})
}
