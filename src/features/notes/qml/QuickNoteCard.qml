import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Features.Notes

// The quick-note card: one free-text note, saved as it is typed and at once
// when the card goes away.
NotchCard {
    id: card

    readonly property QuickNoteViewModel viewModel: NotesFeature.makeQuickNoteViewModel(card)

    onVisibleChanged: if (!visible) viewModel.flush()
    Component.onDestruction: viewModel.flush()

    ColumnLayout {
        width: parent.width
        height: parent.height
        spacing: 6

        RowLayout {
            spacing: 4

            SymbolIcon {
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                size: 11
                name: "note.text"
                color: card.notchTheme.firstAccent
            }

            Text {
                text: qsTr("Quick Note")
                color: card.notchTheme.firstAccent
                font.pixelSize: 11
                font.weight: Font.DemiBold
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: -5
            Layout.rightMargin: -5
            ScrollBar.vertical.policy: ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: editor

                objectName: "quickNoteEditor"
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Quick Note")
                Accessible.description: placeholder.text
                text: card.viewModel.text
                color: card.notchTheme.primaryText
                font.pixelSize: 12
                font.weight: Font.Medium
                wrapMode: TextEdit.Wrap
                background: null
                leftPadding: 5
                rightPadding: 5
                topPadding: 0
                onTextChanged: if (text !== card.viewModel.text) card.viewModel.text = text
                // Tab moves on through the island, as from every other control.
                Keys.onTabPressed: editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

                Text {
                    id: placeholder

                    objectName: "placeholder"
                    x: editor.leftPadding
                    visible: editor.text.length === 0
                    text: qsTr("Jot something down…")
                    color: card.notchTheme.tertiaryText
                    font: editor.font
                }
            }
        }
    }
}
