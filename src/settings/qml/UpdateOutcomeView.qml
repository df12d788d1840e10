import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Settings

// The outcome of an update check; a newer version comes with a way to its
// download page.
Window {
    id: window

    required property UpdateController updates

    title: qsTr("Software Update")
    flags: Qt.Dialog
    width: 380
    height: content.implicitHeight + 32
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: palette.window

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        Label {
            objectName: "outcome"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: window.updates.outcomeText
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            SettingsButton {
                objectName: "download"
                visible: window.updates.hasOffer
                text: qsTr("Open Download Page")
                onClicked: window.updates.openDownloadPage()
            }

            SettingsButton {
                objectName: "dismiss"
                text: window.updates.hasOffer ? qsTr("Later") : qsTr("OK")
                onClicked: window.updates.dismiss()
            }
        }
    }
}
