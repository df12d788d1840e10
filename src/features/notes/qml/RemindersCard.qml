pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Features.Notes

// The reminders card: open reminders due today or earlier and those without
// a date, ticked off or added here. Refreshes whenever it comes on screen.
NotchCard {
    id: card

    readonly property RemindersViewModel viewModel: NotesFeature.makeRemindersViewModel(card)

    Binding { target: card.viewModel; property: "onScreen"; value: card.visible }
    onVisibleChanged: if (visible) viewModel.refresh()
    Component.onCompleted: if (visible) viewModel.refresh()

    ColumnLayout {
        width: parent.width
        height: parent.height
        spacing: 6

        RowLayout {
            spacing: 4

            SymbolIcon {
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                size: 11
                name: "checklist"
                color: card.notchTheme.firstAccent
            }

            Text {
                text: qsTr("Reminders")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                color: card.notchTheme.firstAccent
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }

        Item {
            Layout.fillHeight: true
            visible: card.viewModel.state !== RemindersViewModel.Granted
        }

        Text {
            objectName: "accessMessage"
            Layout.fillWidth: true
            visible: card.viewModel.state !== RemindersViewModel.Granted
            text: card.viewModel.state === RemindersViewModel.NotDetermined
                ? qsTr("See today's reminders and tick them off here")
                : qsTr("Reminders are not available on this computer")
            color: card.notchTheme.secondaryText
            font.pixelSize: 11
            font.weight: Font.Medium
            wrapMode: Text.WordWrap
        }

        NotchCardActionButton {
            objectName: "allowAccess"
            visible: card.viewModel.state === RemindersViewModel.NotDetermined
            notchTheme: card.notchTheme
            text: qsTr("Allow Access")
            onClicked: card.viewModel.requestAccess()
        }

        Text {
            objectName: "allDone"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: card.viewModel.state === RemindersViewModel.Granted && !card.viewModel.hasRows
            text: qsTr("All done for today")
            color: card.notchTheme.tertiaryText
            font.pixelSize: 12
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        ListView {
            objectName: "reminderList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: card.viewModel.state === RemindersViewModel.Granted && card.viewModel.hasRows
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: card.viewModel.rows

            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
            }

            delegate: ReminderRow {
                id: reminderRow

                required property var model
                width: ListView.view.width
                item: reminderRow.model
                notchTheme: card.notchTheme
                onCompleteClicked: card.viewModel.complete(reminderRow.model.reminderId)
            }
        }

        // The whole line, a little beyond the field, takes the keyboard on a
        // press, as the search bar does.
        Item {
            Layout.fillWidth: true
            implicitHeight: newReminderLine.implicitHeight
            visible: card.viewModel.state === RemindersViewModel.Granted

            MouseArea {
                objectName: "newReminderLine"
                anchors.fill: parent
                anchors.margins: -4
                cursorShape: Qt.IBeamCursor
                onPressed: newReminder.forceActiveFocus()
            }

            RowLayout {
                id: newReminderLine

                anchors.fill: parent
                spacing: 5

                SymbolIcon {
                    Layout.preferredWidth: size
                    Layout.preferredHeight: size
                    size: 10
                    name: "plus"
                    color: card.notchTheme.tertiaryText
                }

                TextField {
                    id: newReminder

                    objectName: "newReminder"
                    Accessible.role: Accessible.EditableText
                    Accessible.name: placeholderText
                    Layout.fillWidth: true
                    placeholderText: qsTr("New Reminder")
                    placeholderTextColor: card.notchTheme.tertiaryText
                    text: card.viewModel.newReminderTitle
                    color: card.notchTheme.primaryText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    background: null
                    padding: 0
                    onTextEdited: card.viewModel.newReminderTitle = text
                    onAccepted: card.viewModel.addReminder()
                }
            }
        }
    }
}
