import QtQuick
import Vanto.Shared

// One message of the thread: own messages at the trailing side on the accent
// gradient, others at the leading side, the sender named in group chats.
Item {
    id: row

    property ThemePalette notchTheme: ThemePalette {}
    property string text
    property string senderName
    property bool isFromMe
    property string accessibleText

    implicitHeight: column.height
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleText

    Column {
        id: column

        anchors.left: row.isFromMe ? undefined : parent.left
        anchors.right: row.isFromMe ? parent.right : undefined
        spacing: 1

        Text {
            objectName: "senderName"
            textFormat: Text.PlainText
            anchors.left: parent.left
            leftPadding: 6
            rightPadding: 6
            visible: row.senderName !== ""
            text: row.senderName
            color: row.notchTheme.tertiaryText
            font.pixelSize: 10
            font.weight: Font.DemiBold
        }

        Rectangle {
            objectName: "bubble"
            anchors.right: row.isFromMe ? parent.right : undefined
            width: label.width
            height: label.height
            radius: 13
            color: Qt.rgba(1, 1, 1, 0.14)
            gradient: row.isFromMe ? accent : null

            Gradient {
                id: accent

                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: row.notchTheme.accentStart }
                GradientStop { position: 0.5; color: row.notchTheme.accentMiddle }
                GradientStop { position: 1; color: row.notchTheme.accentEnd }
            }

            Text {
                id: label

                objectName: "bubbleText"
                width: Math.min(implicitWidth, row.width - 48)
                leftPadding: 10
                rightPadding: 10
                topPadding: 5
                bottomPadding: 5
                text: row.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                horizontalAlignment: row.isFromMe ? Text.AlignRight : Text.AlignLeft
                color: row.isFromMe ? Qt.rgba(0, 0, 0, 0.85) : row.notchTheme.primaryText
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
    }
}
