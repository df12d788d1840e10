import QtQuick
import QtQuick.Layouts
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Home

// The one-line weather row: the set-city prompt, the conditions, the failure
// with its retry, or the loading line. Refreshes each time it comes on screen.
Item {
    id: row

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext
    readonly property WeatherViewModel viewModel: HomeFeature.makeWeatherViewModel(row)
    readonly property int rowState: viewModel.rowState

    visible: viewModel.isShown
    implicitWidth: capsule.width
    implicitHeight: 30

    Binding {
        target: row.viewModel
        property: "isOnScreen"
        value: row.visible
    }

    Rectangle {
        id: capsule

        objectName: "weatherCapsule"
        width: content.implicitWidth + 18
        height: 30
        radius: height / 2
        color: row.notchTheme.themedFill

        RowLayout {
            id: content

            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                visible: row.rowState === WeatherViewModel.SetCity
                name: "location.fill"
                size: 11
                color: row.notchTheme.firstAccent
            }

            Text {
                id: setCityText

                objectName: "setCityText"
                visible: row.rowState === WeatherViewModel.SetCity
                text: qsTr("Set your city for weather")
                color: row.notchTheme.secondaryText
                font.pixelSize: 11
                font.weight: Font.Medium
            }

            AnimatedWeatherIcon {
                visible: row.rowState === WeatherViewModel.Conditions
                symbolName: row.viewModel.symbolName
                flickers: row.viewModel.symbolFlickers
                reduceMotion: row.viewModel.reduceMotion
                color: row.notchTheme.primaryText
            }

            Text {
                objectName: "temperature"
                visible: row.rowState === WeatherViewModel.Conditions
                text: row.viewModel.temperature
                color: row.notchTheme.primaryText
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }

            ColumnLayout {
                visible: row.rowState === WeatherViewModel.Conditions
                spacing: 0

                Text {
                    objectName: "conditionLabel"
                    text: row.viewModel.label
                    color: row.notchTheme.secondaryText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }

                Text {
                    objectName: "highLow"
                    text: row.viewModel.highLow
                    color: row.notchTheme.tertiaryText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }
            }

            SymbolIcon {
                visible: row.rowState === WeatherViewModel.Failure
                name: "exclamationmark.triangle.fill"
                size: 11
                color: "#ffcc00"
            }

            Text {
                id: failureText

                objectName: "failureText"
                visible: row.rowState === WeatherViewModel.Failure
                text: qsTr("Weather unavailable \u00b7 Retry")
                color: row.notchTheme.secondaryText
                font.pixelSize: 11
                font.weight: Font.Medium
            }

            SymbolIcon {
                id: spinner

                objectName: "loadingSpinner"
                visible: row.rowState === WeatherViewModel.Loading
                name: "progress.arc"
                size: 11
                color: row.notchTheme.tertiaryText

                RotationAnimator on rotation {
                    running: spinner.visible
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                }
            }

            Text {
                id: loadingText

                objectName: "loadingText"
                visible: row.rowState === WeatherViewModel.Loading
                text: qsTr("Loading weather\u2026")
                color: row.notchTheme.tertiaryText
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }

        NotchButton {
            objectName: "weatherButton"
            anchors.fill: parent
            enabled: row.rowState !== WeatherViewModel.Loading
            Accessible.name: row.rowState === WeatherViewModel.Conditions ? row.viewModel.accessibleText
                : row.rowState === WeatherViewModel.SetCity ? setCityText.text
                : row.rowState === WeatherViewModel.Failure ? failureText.text : loadingText.text

            HoverHandler {
                cursorShape: parent.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            }

            onClicked: {
                if (row.rowState === WeatherViewModel.SetCity) {
                    row.viewModel.openSettings()
                } else if (row.rowState === WeatherViewModel.Failure) {
                    row.viewModel.retry()
                } else {
                    row.viewModel.showEffect()
                    if (row.islandContext)
                        row.islandContext.dismissIsland()
                }
            }
        }
    }
}
