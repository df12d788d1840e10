import QtQuick
import Vanto.Shared

// One entry of the history: its preview and time on the themed fill. A click
// copies it again; the cross at the corner removes it.
Item {
    id: card

    required property string itemId
    required property string kind
    required property string text
    required property string fileName
    required property string moreFiles
    required property string fileIcon
    required property string image
    required property string time
    required property bool isRecentlyCopied
    property ThemePalette notchTheme: ThemePalette {}
    signal copyClicked
    signal removeClicked

    width: 150

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: card.notchTheme.themedFill
    }

    NotchButton {
        id: hitArea

        objectName: "copyArea"
        anchors.fill: parent
        hoverEnabled: true
        focusRingRadius: 14
        Accessible.name: card.kind === "text" ? card.text
            : card.kind === "files" ? card.fileName + card.moreFiles : qsTr("Image")
        Accessible.description: card.time

        NotchToolTip {
            text: qsTr("Click to copy again")
            shown: hitArea.hovered
            delay: 800
        }

        onClicked: card.copyClicked()
    }

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4

        Item {
            width: parent.width
            height: parent.height - timeLine.height - parent.spacing
            clip: true

            Text {
                objectName: "textPreview"
                width: parent.width
                visible: card.kind === "text"
                text: card.text
                textFormat: Text.PlainText
                color: card.notchTheme.primaryText
                font.pixelSize: 12
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }

            Image {
                objectName: "imagePreview"
                anchors.fill: parent
                visible: card.kind === "image"
                source: card.image
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                verticalAlignment: Image.AlignTop
                sourceSize.width: 300
                sourceSize.height: 300
            }

            Row {
                visible: card.kind === "files"
                width: parent.width
                spacing: 6

                Image {
                    width: 28
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter
                    source: card.fileIcon
                    sourceSize.width: 28
                    sourceSize.height: 28
                }

                Column {
                    width: parent.width - 34
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1

                    Text {
                        objectName: "fileName"
                        width: parent.width
                        text: MiddleElision.elided(card.fileName, font, width, 2)
                        textFormat: Text.PlainText
                        color: card.notchTheme.primaryText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 2
                    }

                    Text {
                        objectName: "moreFiles"
                        visible: card.moreFiles !== ""
                        text: card.moreFiles
                        color: card.notchTheme.secondaryText
                        font.pixelSize: 10
                        font.weight: Font.Medium
                    }
                }
            }
        }

        Text {
            id: timeLine

            objectName: "time"
            text: card.time
            color: card.notchTheme.tertiaryText
            font.pixelSize: 10
            font.weight: Font.Medium
        }
    }

    ClipboardCopiedBadge {
        objectName: "copiedBadge"
        anchors.fill: parent
        notchTheme: card.notchTheme
        opacity: card.isRecentlyCopied ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 150
                easing.type: Easing.OutQuad
            }
        }
    }

    NotchButton {
        objectName: "removeButton"
        x: parent.width - width + 4
        y: -4
        width: 13
        height: 13
        Accessible.name: qsTr("Remove")
        onClicked: card.removeClicked()

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.6)
        }

        SymbolIcon {
            anchors.centerIn: parent
            name: "xmark"
            size: 8
            color: Qt.rgba(0, 0, 0, 0.8)
        }
    }
}
