import QtQuick
import Vanto.Shared

// The container of the feature tabs' cards: content inset by 11 on every
// edge, top-leading, over the theme's fill. No border.
Item {
    id: card

    property ThemePalette notchTheme: ThemePalette {}
    default property alias content: contentArea.data

    implicitWidth: contentArea.childrenRect.width + 2 * contentArea.anchors.margins
    implicitHeight: contentArea.childrenRect.height + 2 * contentArea.anchors.margins

    // Qt draws circular corners; the continuous corner style is approximated by them.
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: card.notchTheme.themedFill
    }

    Item {
        id: contentArea

        anchors.fill: parent
        anchors.margins: 11
    }
}
