import QtQuick
import QtQuick.Layouts
import Vanto.Shared

// One of today's events: its calendar's colour, title and time, and "Join"
// when it carries a video-call link.
RowLayout {
    id: row

    required property var event
    property ThemePalette notchTheme
    signal joinClicked(url link)

    spacing: 7

    Rectangle {
        Layout.preferredWidth: 3
        Layout.preferredHeight: 26
        radius: 1.5
        color: row.event.color
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        Text {
            objectName: "eventTitle"
            Layout.fillWidth: true
            text: row.event.title
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            color: row.notchTheme.primaryText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Text {
            objectName: "eventTime"
            Layout.fillWidth: true
            text: row.event.timeText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            color: row.notchTheme.secondaryText
            font.pixelSize: 11
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    NotchCardActionButton {
        id: join

        objectName: "join"
        Layout.leftMargin: 4
        visible: row.event.joinUrl.toString().length > 0
        notchTheme: row.notchTheme
        text: qsTr("Join")
        hoverEnabled: true

        NotchToolTip {
            text: qsTr("Join the video call")
            shown: join.hovered
        }

        onClicked: row.joinClicked(row.event.joinUrl)
    }
}
