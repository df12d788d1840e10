import QtQuick
import Vanto.Notch
import Vanto.Shared
import Vanto.Settings

// The open island as the settings make it, scaled into the form over a
// backdrop standing for the top of a screen. Made of the island's own views;
// it takes no input, so its tab stays Home and nothing can be dropped on it.
// Assistive technology meets it as the one picture it is.
AccessiblePicture {
    id: preview

    required property IslandPreviewModel model
    required property AppSettings settings

    implicitHeight: model.scaledHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Island preview")

    Rectangle {
        anchors.fill: parent
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.3, 0.3, 0.3, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.14, 0.14, 0.14, 1) }
        }
    }

    // The menu bar, rounded like the backdrop at the top only.
    Rectangle {
        width: parent.width
        height: preview.model.notchHeight * preview.model.scale
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.35)

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.height - parent.radius
            color: Qt.rgba(0, 0, 0, 0.35)
        }
    }

    Item {
        objectName: "previewIsland"
        anchors.horizontalCenter: parent.horizontalCenter
        width: preview.model.islandWidth
        height: preview.model.islandHeight + preview.model.backdropBelow
        scale: preview.model.scale
        transformOrigin: Item.Top
        enabled: false
        activeFocusOnTab: false

        ThemePalette {
            id: islandTheme
            settings: preview.settings
        }

        NotchIslandBackground {
            // Room beside and below the outline for its shadow.
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width + 2 * preview.model.backdropBelow
            height: parent.height
            shapeWidth: preview.model.islandWidth
            shapeHeight: preview.model.islandHeight
            topCornerRadius: 14
            bottomCornerRadius: preview.settings.cornerRadius
            theme: islandTheme.theme
            isExpanded: true
        }

        NotchIslandBackground {
            id: previousTheme

            objectName: "previousTheme"
            // Room beside and below the outline for its shadow.
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width + 2 * preview.model.backdropBelow
            height: parent.height
            shapeWidth: preview.model.islandWidth
            shapeHeight: preview.model.islandHeight
            topCornerRadius: 14
            bottomCornerRadius: preview.settings.cornerRadius
            theme: preview.model.previousTheme
            isExpanded: true
            opacity: 0
            visible: opacity > 0
        }

        NotchExpandedContent {
            anchors.horizontalCenter: parent.horizontalCenter
            width: preview.model.islandWidth
            height: preview.model.islandHeight
            notchHeight: preview.model.notchHeight
            cornerRadius: preview.settings.cornerRadius
            header: preview.model.header
            notchTheme: islandTheme
            islandContext: preview.model.islandContext
        }
    }

    NumberAnimation {
        id: themeFade

        target: previousTheme
        property: "opacity"
        from: 1
        to: 0
        duration: 250
        easing.type: Easing.InOutQuad
    }

    Connections {
        target: preview.model

        function onThemeTransition() {
            themeFade.restart()
        }
    }
}
