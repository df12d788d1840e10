import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A group of the settings form: a header, its rows in a rounded box, and a
// footnote in the secondary style.
ColumnLayout {
    id: section

    property string title
    property string footer
    // Shown at the header's trailing end (the Island section's Reset).
    property alias headerAccessory: accessory.data
    default property alias rows: body.data

    spacing: 6

    RowLayout {
        visible: section.title !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 4

        Label {
            text: section.title
            font.bold: true
            Layout.fillWidth: true
        }

        Item {
            id: accessory

            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 20
        radius: 8
        color: section.palette.base
        border.color: section.palette.midlight

        ColumnLayout {
            id: body

            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
        }
    }

    Label {
        visible: section.footer !== ""
        text: section.footer
        wrapMode: Text.Wrap
        opacity: 0.6
        font.pixelSize: 11
        Layout.fillWidth: true
        Layout.leftMargin: 4
    }
}
