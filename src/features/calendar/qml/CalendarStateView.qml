import QtQuick
import QtQuick.Layouts
import Vanto.Shared

// One of the card's states without events: a symbol at the top, a title and
// a message at the bottom, and an optional action.
ColumnLayout {
    id: stateView

    property ThemePalette notchTheme
    property string symbol
    property string title
    property string message
    property string actionTitle
    signal actionClicked

    spacing: 3

    SymbolIcon {
        objectName: "symbol"
        Layout.preferredWidth: size
        Layout.preferredHeight: size
        size: 13
        name: stateView.symbol
        color: stateView.notchTheme.firstAccent
    }

    Item {
        Layout.fillHeight: true
    }

    Text {
        objectName: "title"
        text: stateView.title
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: stateView.notchTheme.primaryText
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }

    Text {
        objectName: "message"
        Layout.bottomMargin: stateView.actionTitle.length > 0 ? 3 : 0
        Layout.fillWidth: true
        text: stateView.message
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: stateView.notchTheme.tertiaryText
        font.pixelSize: 11
        font.weight: Font.Medium
        elide: Text.ElideRight
    }

    NotchCardActionButton {
        objectName: "action"
        visible: stateView.actionTitle.length > 0
        notchTheme: stateView.notchTheme
        text: stateView.actionTitle
        onClicked: stateView.actionClicked()
    }
}
