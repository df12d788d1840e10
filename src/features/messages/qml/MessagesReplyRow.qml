import QtQuick
import QtQuick.Controls.Basic
import Vanto.Shared
import Vanto.Features.Messages

// The reply field and its send button on a capsule.
Rectangle {
    id: reply

    property ThemePalette notchTheme: ThemePalette {}
    property MessagesViewModel viewModel

    height: 28
    radius: height / 2
    color: notchTheme.theme === "liquidGlass" ? Qt.rgba(1, 1, 1, 0.10)
         : notchTheme.theme === "classic" ? Qt.rgba(1, 1, 1, 0.08)
         : Qt.rgba(notchTheme.firstAccent.r, notchTheme.firstAccent.g, notchTheme.firstAccent.b, 0.14)
    border.width: 1
    border.color: field.activeFocus
                  ? Qt.rgba(notchTheme.firstAccent.r, notchTheme.firstAccent.g, notchTheme.firstAccent.b, 0.6)
                  : "transparent"

    TextField {
        id: field

        objectName: "replyField"
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Reply to %1").arg(reply.viewModel.conversationName)
        anchors.left: parent.left
        anchors.right: sendButton.left
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        background: null
        padding: 0
        text: reply.viewModel.replyText
        color: reply.notchTheme.primaryText
        font.pixelSize: 12
        font.weight: Font.Medium
        onTextEdited: reply.viewModel.replyText = text
        onAccepted: reply.viewModel.send()

        // The field's own placeholder would read markup in the name.
        Text {
            objectName: "replyPlaceholder"
            anchors.fill: parent
            visible: !field.length && !field.preeditText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: qsTr("Reply to %1").arg(reply.viewModel.conversationName)
            color: reply.notchTheme.tertiaryText
            font: field.font
        }
    }

    NotchButton {
        id: sendButton

        objectName: "sendButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        enabled: reply.viewModel.canSend
        opacity: enabled ? 1 : 0.4
        text: qsTr("Send")
        onClicked: reply.viewModel.send()

        SymbolIcon {
            anchors.fill: parent
            name: reply.viewModel.sendState === MessagesViewModel.Sending ? "ellipsis.circle.fill" : "arrow.up.circle.fill"
            size: 20
            colors: reply.notchTheme.accentColors
        }
    }
}
