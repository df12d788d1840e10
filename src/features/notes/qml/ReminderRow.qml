import QtQuick
import QtQuick.Layouts
import Vanto.Shared

// One open reminder: the circle that ticks it off in its list's colour, the
// title, and its due date (red when overdue) or time.
RowLayout {
    id: row

    required property var item
    property ThemePalette notchTheme
    signal completeClicked

    spacing: 6

    NotchButton {
        id: complete

        objectName: "completeButton"
        implicitWidth: 12
        implicitHeight: 12
        hoverEnabled: true
        Accessible.name: qsTr("Mark %1 as done").arg(row.item.title)

        NotchToolTip {
            text: qsTr("Mark as Done")
            shown: complete.hovered
            delay: 800
        }

        onClicked: row.completeClicked()

        SymbolIcon {
            anchors.fill: parent
            size: 12
            name: "circle"
            color: row.item.color
        }
    }

    Text {
        objectName: "reminderTitle"
        Layout.fillWidth: true
        text: row.item.title
        textFormat: Text.PlainText
        color: row.notchTheme.primaryText
        font.pixelSize: 12
        font.weight: Font.Medium
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Text {
        objectName: "dueText"
        visible: row.item.dueText.length > 0
        text: row.item.dueText
        textFormat: Text.PlainText
        color: row.item.isOverdue ? Qt.rgba(1, 0.23, 0.19, 0.9) : row.notchTheme.tertiaryText
        font.pixelSize: 10
        font.weight: Font.Medium
    }
}
