import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Features.Home

// Chooses the weather city by name; shows the city in use.
ColumnLayout {
    id: section

    readonly property CitySearchViewModel viewModel: HomeFeature.makeCitySearchViewModel(section)

    spacing: 6

    RowLayout {
        spacing: 8

        Label {
            text: qsTr("City")
        }

        TextField {
            objectName: "cityField"
            Layout.maximumWidth: 180
            text: section.viewModel.cityQuery
            placeholderText: section.viewModel.prompt
            Accessible.name: qsTr("City")
            onTextEdited: section.viewModel.cityQuery = text
            onAccepted: section.viewModel.search()
        }

        SettingsButton {
            objectName: "setCity"
            text: qsTr("Set")
            enabled: section.viewModel.canSearch
            onClicked: section.viewModel.search()
        }
    }

    RowLayout {
        visible: section.viewModel.cityName !== ""
        opacity: 0.6
        spacing: 8

        Label {
            text: qsTr("Showing Weather For")
        }

        Label {
            objectName: "cityName"
            text: section.viewModel.cityName
        }
    }

    Label {
        objectName: "notFound"
        visible: section.viewModel.notFound
        text: qsTr("No city found with that name.")
        color: "red"
    }

    Label {
        objectName: "unreachable"
        visible: section.viewModel.unreachable
        text: qsTr("Couldn't reach the weather service. Try again.")
        color: "red"
    }
}
