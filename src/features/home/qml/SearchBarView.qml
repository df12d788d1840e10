import QtQuick
import QtQuick.Layouts
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Home

// The capsule search field. Return opens the address or the search and closes
// the island; Escape clears the field and closes it. Takes the keyboard focus
// when the island was opened by the hot key for searching.
Rectangle {
    id: bar

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext
    readonly property SearchViewModel viewModel: HomeFeature.makeSearchViewModel(bar)

    function takeFocusRequest() {
        if (bar.visible && bar.islandContext && bar.islandContext.pendingSearchFocus) {
            bar.islandContext.takeSearchFocus()
            field.forceActiveFocus()
        }
    }

    implicitHeight: 28
    radius: height / 2
    color: notchTheme.themedFill
    border.width: 1
    border.color: field.activeFocus ? Qt.alpha(notchTheme.firstAccent, 0.6) : "transparent"

    onIslandContextChanged: takeFocusRequest()
    onVisibleChanged: takeFocusRequest()
    Component.onCompleted: takeFocusRequest()

    Connections {
        target: bar.islandContext

        function onPendingSearchFocusChanged() {
            bar.takeFocusRequest()
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: field.forceActiveFocus()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 6

        SymbolIcon {
            name: "magnifyingglass"
            size: 12
            color: field.activeFocus ? bar.notchTheme.firstAccent : bar.notchTheme.tertiaryText
        }

        TextInput {
            id: field

            objectName: "searchField"
            Layout.fillWidth: true
            text: bar.viewModel.query
            color: bar.notchTheme.primaryText
            selectionColor: bar.notchTheme.firstAccent
            font.pixelSize: 12
            font.weight: Font.Medium
            clip: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Search the web")

            onTextEdited: bar.viewModel.query = text
            onAccepted: {
                if (bar.viewModel.submit() && bar.islandContext)
                    bar.islandContext.dismissIsland()
            }
            Keys.onEscapePressed: event => {
                bar.viewModel.query = ""
                if (bar.islandContext)
                    bar.islandContext.dismissIsland()
                event.accepted = true
            }

            Text {
                anchors.fill: parent
                visible: field.text === ""
                text: qsTr("Search the web")
                color: bar.notchTheme.tertiaryText
                font: field.font
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
