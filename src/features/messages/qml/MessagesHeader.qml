import QtQuick
import Vanto.Shared
import Vanto.Features.Messages

// Who wrote and when, and the paging between conversations.
Row {
    id: header

    property ThemePalette notchTheme: ThemePalette {}
    property MessagesViewModel viewModel

    spacing: 8

    Rectangle {
        objectName: "avatar"
        width: 22
        height: 22
        radius: 11
        Accessible.ignored: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: header.notchTheme.accentStart }
            GradientStop { position: 0.5; color: header.notchTheme.accentMiddle }
            GradientStop { position: 1; color: header.notchTheme.accentEnd }
        }

        Text {
            objectName: "initials"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: header.viewModel.initials !== ""
            text: header.viewModel.initials
            color: Qt.rgba(0, 0, 0, 0.8)
            font.pixelSize: 11
            font.weight: Font.Bold
        }

        SymbolIcon {
            objectName: "personSymbol"
            anchors.centerIn: parent
            visible: header.viewModel.initials === ""
            name: "person.fill"
            size: 12
            color: Qt.rgba(0, 0, 0, 0.8)
        }
    }

    Column {
        width: header.width - 22 - paging.width - 2 * header.spacing
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "conversationName"
            textFormat: Text.PlainText
            width: parent.width
            elide: Text.ElideRight
            text: header.viewModel.conversationName
            color: header.notchTheme.primaryText
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "dateText"
            textFormat: Text.PlainText
            width: parent.width
            elide: Text.ElideRight
            readonly property bool failed: header.viewModel.sendState === MessagesViewModel.Failed
            text: failed ? qsTr("Couldn't send. Check Automation access for Messages.") : header.viewModel.dateText
            color: failed ? "red" : header.notchTheme.tertiaryText
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }

    Row {
        id: paging

        objectName: "paging"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: header.viewModel.conversationCount >= 2
        width: visible ? implicitWidth : 0

        MessagesChevron {
            objectName: "previousConversation"
            notchTheme: header.notchTheme
            symbol: "chevron.left"
            Accessible.name: qsTr("Previous Conversation")
            onClicked: header.viewModel.selectPrevious()
        }

        Text {
            objectName: "positionText"
            anchors.verticalCenter: parent.verticalCenter
            text: header.viewModel.positionText
            color: header.notchTheme.tertiaryText
            font.pixelSize: 10
            font.weight: Font.DemiBold
        }

        MessagesChevron {
            objectName: "nextConversation"
            notchTheme: header.notchTheme
            symbol: "chevron.right"
            Accessible.name: qsTr("Next Conversation")
            onClicked: header.viewModel.selectNext()
        }
    }
}
