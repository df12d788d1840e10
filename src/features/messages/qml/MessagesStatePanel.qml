import QtQuick
import Vanto.Shared

// The tab's message when no conversation shows: symbol, title, subtitle and
// the actions that help, when there are any.
Item {
    id: panel

    property ThemePalette notchTheme: ThemePalette {}
    property string title
    property string subtitle
    property string buttonTitle
    property string linkTitle
    signal buttonClicked
    signal linkClicked

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 6

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "message.fill"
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
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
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
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            visible: action.visible || link.visible

            NotchCardActionButton {
                id: action

                objectName: "actionButton"
                visible: panel.buttonTitle !== ""
                notchTheme: panel.notchTheme
                text: panel.buttonTitle
                onClicked: panel.buttonClicked()
            }

            NotchButton {
                id: link

                objectName: "linkButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: panel.linkTitle !== ""
                text: panel.linkTitle
                implicitWidth: linkText.implicitWidth
                implicitHeight: linkText.implicitHeight
                focusRingRadius: 4
                // Untitled, the state has no link: no control for assistive technology.
                Accessible.ignored: link.text === ""
                onClicked: panel.linkClicked()

                Text {
                    id: linkText

                    anchors.fill: parent
                    text: link.text
                    color: panel.notchTheme.firstAccent
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
