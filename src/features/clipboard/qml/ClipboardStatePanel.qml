import QtQuick
import Vanto.Shared

// The tab's message when there are no cards: symbol, title, subtitle and,
// when a button title is given, its button.
Item {
    id: panel

    property ThemePalette notchTheme: ThemePalette {}
    property string title
    property string subtitle
    property string buttonTitle
    signal buttonClicked

    Column {
        anchors.centerIn: parent
        spacing: 6

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "doc.on.clipboard.fill"
            size: 20
            colors: panel.notchTheme.accentColors
        }

        Text {
            objectName: "title"
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.title
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: panel.notchTheme.primaryText
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "subtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.subtitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: panel.notchTheme.tertiaryText
            font.pixelSize: 11
            font.weight: Font.Medium
        }

        Item {
            width: 1
            height: 2
            visible: action.visible
        }

        NotchCardActionButton {
            id: action

            objectName: "actionButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.buttonTitle !== ""
            notchTheme: panel.notchTheme
            text: panel.buttonTitle
            onClicked: panel.buttonClicked()
        }
    }
}
