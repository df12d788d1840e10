pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Features.Calendar

// The calendar card of the Home tab: today's remaining events with "Join"
// for video calls, or the state that stands in for them. Refreshes whenever
// it comes on screen.
NotchCard {
    id: card

    readonly property CalendarViewModel viewModel: CalendarFeature.makeViewModel(card)

    Binding { target: card.viewModel; property: "onScreen"; value: card.visible }
    onVisibleChanged: if (visible) viewModel.refresh()
    Component.onCompleted: if (visible) viewModel.refresh()

    CalendarStateView {
        objectName: "notDetermined"
        width: parent.width
        height: parent.height
        visible: card.viewModel.state === CalendarViewModel.NotDetermined
        notchTheme: card.notchTheme
        symbol: "calendar"
        title: qsTr("Calendar")
        message: qsTr("See today's events here")
        actionTitle: qsTr("Allow Access")
        onActionClicked: card.viewModel.requestAccess()
    }

    CalendarStateView {
        objectName: "off"
        width: parent.width
        height: parent.height
        visible: card.viewModel.state === CalendarViewModel.Off
        notchTheme: card.notchTheme
        symbol: "calendar"
        title: qsTr("Calendar")
        message: qsTr("Not available: install GNOME Calendar or Evolution")
    }

    CalendarStateView {
        objectName: "allClear"
        width: parent.width
        height: parent.height
        visible: card.viewModel.state === CalendarViewModel.AllClear
        notchTheme: card.notchTheme
        symbol: "checkmark.circle.fill"
        title: qsTr("All Clear")
        message: qsTr("No more events today")
    }

    ColumnLayout {
        objectName: "events"
        width: parent.width
        visible: card.viewModel.state === CalendarViewModel.Events
        spacing: 5

        RowLayout {
            Layout.fillWidth: true

            Text {
                text: qsTr("Today")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: card.notchTheme.tertiaryText
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }

            Item {
                Layout.fillWidth: true
            }

            Text {
                objectName: "hiddenCount"
                visible: card.viewModel.hiddenCount > 0
                text: "+" + card.viewModel.hiddenCount
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: card.notchTheme.firstAccent
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }

        Repeater {
            model: card.viewModel.rows

            CalendarEventRow {
                id: eventRow

                required property var model
                objectName: "eventRow"
                Layout.fillWidth: true
                event: eventRow.model
                notchTheme: card.notchTheme
                onJoinClicked: link => card.viewModel.join(link)
            }
        }
    }
}
