import QtQuick

// A hint for the item it sits in, shown once `shown` has held for `delay` ms
// and gone as soon as it stops. It is drawn on the window's content item, over
// everything else, above the item or below it where the window has no room;
// the panel's cut takes it in as a popup. Made of Qt Quick items alone, so a
// view with hints loads no control style.
Item {
    id: tip

    property string text
    property bool shown: false
    property int delay: 0
    property bool waited: false

    readonly property int margin: 6
    readonly property int spacing: 3

    onShownChanged: waited = false

    Timer {
        interval: tip.delay
        running: tip.shown && !tip.waited
        onTriggered: tip.waited = true
    }

    Loader {
        id: popup

        // Where the item is in the window as the hint shows.
        readonly property point origin: active ? tip.parent.mapToItem(null, 0, 0) : Qt.point(0, 0)
        readonly property bool isPopup: true
        readonly property real room: tip.Window.height - popup.origin.y - tip.parent.height

        objectName: "toolTip"
        parent: tip.Window.contentItem
        z: 1
        active: tip.shown && tip.waited && tip.text !== "" && parent !== null
        // Emptied, it keeps the size it had; the panel would keep it uncut.
        visible: active
        x: Math.max(tip.margin, Math.min(origin.x + (tip.parent.width - width) / 2,
            tip.Window.width - width - tip.margin))
        y: origin.y - height - tip.spacing >= tip.margin || room < height + tip.spacing + tip.margin
            ? origin.y - height - tip.spacing : origin.y + tip.parent.height + tip.spacing

        sourceComponent: Rectangle {
            id: bubble

            property string text
            readonly property int padding: 6

            implicitWidth: label.implicitWidth + 2 * padding
            implicitHeight: label.implicitHeight + 2 * padding
            color: "#ffffff"
            border.color: "#353637"
            Accessible.role: Accessible.ToolTip
            Accessible.name: text

            Text {
                id: label

                anchors.centerIn: parent
                text: bubble.text
                textFormat: Text.PlainText
                color: "#000000"
            }
        }
    }

    Binding { target: popup.item; property: "text"; value: tip.text }
}
