import QtQuick
import QtQuick.Layouts
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Calendar

// One side of the meeting item: the symbol and title on the leading side,
// the minutes to its start on the trailing side, redrawn each minute only
// while that side is on screen.
Item {
    id: view

    property int edge
    property CompactActivityModel model
    readonly property MeetingCompactViewModel viewModel: CalendarFeature.makeMeetingViewModel(view)

    Binding {
        target: view.viewModel
        property: "meeting"
        value: view.model ? view.model.meeting : undefined
        when: view.model !== null
    }

    Binding {
        target: view.viewModel
        property: "isOnScreen"
        value: view.visible && view.Window.visibility !== Window.Hidden
            && view.edge === CompactActivityModel.Trailing
    }

    RowLayout {
        objectName: "leading"
        anchors.fill: parent
        anchors.leftMargin: 10
        visible: view.edge === CompactActivityModel.Leading
        spacing: 5

        SymbolIcon {
            objectName: "symbol"
            Layout.preferredWidth: size
            Layout.preferredHeight: size
            size: 11
            name: view.viewModel.symbol
            colors: view.model ? view.model.accentColors : []
        }

        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: view.viewModel.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    AlertText {
        objectName: "countdown"
        anchors.fill: parent
        visible: view.edge === CompactActivityModel.Trailing
        text: view.viewModel.countdownText
        colors: view.model ? view.model.accentColors : []
        tabularDigits: true
    }
}
