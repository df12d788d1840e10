import QtQuick
import QtQuick.Layouts
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Home

// The Home tab: the clock over the weather row, then the calendar and
// now-playing cards other features lend, and the optional second row with
// the search bar and the application shortcuts.
Item {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext
    readonly property HomeViewModel viewModel: HomeFeature.makeHomeViewModel(view)

    Binding {
        target: view.viewModel
        property: "isOnScreen"
        value: view.visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            ColumnLayout {
                objectName: "clockColumn"
                // Made on screen, as on coming back to the tab, these layouts
                // kept the size they had before their texts were set (none),
                // and the cards covered the clock: the widths are given.
                Layout.preferredWidth: Math.max(time.implicitWidth, date.implicitWidth, weather.viewModel.isShown ? weather.implicitWidth : 0)
                Layout.fillHeight: true
                Layout.rightMargin: 4
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                spacing: 6

                // A layout, not a positioner: made on screen, a Column's size
                // came after the outer layout's pass, which kept it at none.
                ColumnLayout {
                    spacing: 2

                    // The clock keeps the size of its text whatever the
                    // layout gives its place: on a change of the island's
                    // width the layout gave it the width it had before its
                    // text was set, and a painted item shows nothing past it.
                    Item {
                        implicitWidth: time.implicitWidth
                        implicitHeight: time.implicitHeight

                        GradientText {
                            id: time

                            objectName: "time"
                            width: implicitWidth
                            height: implicitHeight
                            text: view.viewModel.timeText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            colors: view.notchTheme.accentColors
                            font.pixelSize: 34
                            font.weight: Font.DemiBold
                        }
                    }

                    Text {
                        id: date

                        objectName: "date"
                        text: view.viewModel.dateText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: view.notchTheme.secondaryText
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }

                WeatherView {
                    id: weather

                    islandContext: view.islandContext
                    notchTheme: view.notchTheme
                }
            }

            // A card's implicit height follows its height (its content fills
            // it). Fed back, the second row appearing while the tab was hidden
            // moved the column on every pass until Qt gave up on the layout
            // for good; the cards take the height the other rows leave.
            Loader {
                id: calendarCard

                objectName: "calendarCard"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 0
                visible: status === Loader.Ready
                source: view.viewModel.calendarCard
            }

            Loader {
                id: nowPlayingCard

                objectName: "nowPlayingCard"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 0
                visible: status === Loader.Ready
                source: view.viewModel.nowPlayingCard
            }
        }

        RowLayout {
            objectName: "secondRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            Layout.maximumHeight: 28
            visible: view.viewModel.showsSecondRow
            spacing: 12

            SearchBarView {
                objectName: "searchBar"
                Layout.fillWidth: true
                visible: view.viewModel.showsSearchBar
                notchTheme: view.notchTheme
                islandContext: view.islandContext
            }

            Item {
                Layout.fillWidth: true
                visible: !view.viewModel.showsSearchBar
            }

            AppShortcutsView {
                objectName: "appShortcuts"
                visible: view.viewModel.showsAppShortcuts
                notchTheme: view.notchTheme
            }

            Item {
                Layout.fillWidth: true
                visible: !view.viewModel.showsSearchBar
            }
        }
    }

    Binding {
        target: calendarCard.item
        property: "notchTheme"
        value: view.notchTheme
        when: calendarCard.item !== null
    }

    Binding {
        target: nowPlayingCard.item
        property: "notchTheme"
        value: view.notchTheme
        when: nowPlayingCard.item !== null
    }
}
