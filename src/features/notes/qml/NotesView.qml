import QtQuick
import QtQuick.Layouts
import Vanto.Notch
import Vanto.Shared

// The Notes tab: the reminders card beside the quick-note card.
RowLayout {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext

    spacing: 10

    RemindersCard {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        notchTheme: view.notchTheme
    }

    QuickNoteCard {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        notchTheme: view.notchTheme
    }
}
