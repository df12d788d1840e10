import QtQuick
import Vanto.Notch
import Vanto.Shared
import Vanto.Features.Live

// The Timer tab: the ring with the time left on the left; on the right the
// presets while idle, else the status line and the controls.
Item {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property IslandContext islandContext
    readonly property TimerViewModel viewModel: TimerFeature.makeViewModel(view)

    Binding {
        target: view.viewModel
        property: "isOnScreen"
        value: view.visible
    }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        Item {
            objectName: "ring"
            width: 84
            height: 84
            Accessible.role: Accessible.StaticText
            Accessible.name: centreText.text + ", " + caption.text

            TimerRing {
                objectName: "timerRing"
                anchors.fill: parent
                progress: view.viewModel.progress
                colors: view.notchTheme.accentColors
                arcOpacity: view.viewModel.isIdle ? 0.35 : 1
            }

            Column {
                anchors.centerIn: parent

                Text {
                    id: centreText
                    objectName: "centreText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.viewModel.centreText
                    textFormat: Text.PlainText
                    color: view.notchTheme.primaryText
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }

                Text {
                    id: caption
                    objectName: "caption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: view.viewModel.caption
                    textFormat: Text.PlainText
                    color: view.notchTheme.tertiaryText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
        }

        Column {
            objectName: "presets"
            anchors.verticalCenter: parent.verticalCenter
            visible: view.viewModel.isIdle
            spacing: 10

            Row {
                spacing: 6

                Repeater {
                    // A delegate sees only its entry, so each entry carries the view model and theme.
                    model: Array.from(view.viewModel.customPresets, preset => Object.assign({
                        viewModel: view.viewModel,
                        notchTheme: view.notchTheme
                    }, preset))

                    TimerCapsuleButton {
                        required property var modelData

                        objectName: "preset_" + modelData.minutes
                        text: modelData.label
                        fill: modelData.notchTheme.themedFill
                        onClicked: modelData.viewModel.startCustom(modelData.minutes)
                    }
                }
            }

            Row {
                spacing: 6

                Row {
                    objectName: "focusLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    rightPadding: 2

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: size
                        height: size
                        size: 11
                        name: "brain.head.profile"
                        color: view.notchTheme.firstAccent
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Focus")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        color: view.notchTheme.firstAccent
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }

                Repeater {
                    model: Array.from(view.viewModel.focusPresets, preset => Object.assign({
                        viewModel: view.viewModel,
                        notchTheme: view.notchTheme
                    }, preset))

                    FocusChip {
                        required property var modelData

                        objectName: "focus_" + modelData.index
                        text: modelData.chip
                        description: modelData.description
                        notchTheme: modelData.notchTheme
                        onClicked: modelData.viewModel.startFocus(modelData.index)
                    }
                }
            }
        }

        Column {
            objectName: "controls"
            anchors.verticalCenter: parent.verticalCenter
            visible: !view.viewModel.isIdle
            spacing: 10

            Text {
                objectName: "statusText"
                text: view.viewModel.statusText
                textFormat: Text.PlainText
                color: view.notchTheme.secondaryText
                font.pixelSize: 12
                font.weight: Font.Medium
            }

            Row {
                spacing: 10

                TimerRoundButton {
                    objectName: "playPause"
                    text: view.viewModel.playPauseLabel
                    symbol: view.viewModel.playPauseSymbol
                    fillsWithAccent: true
                    notchTheme: view.notchTheme
                    onClicked: view.viewModel.togglePause()
                }

                TimerRoundButton {
                    objectName: "reset"
                    text: qsTr("Reset")
                    symbol: "xmark"
                    symbolSize: 12
                    symbolColor: view.notchTheme.secondaryText
                    fill: view.notchTheme.themedFill
                    notchTheme: view.notchTheme
                    onClicked: view.viewModel.reset()
                }

                TimerCapsuleButton {
                    objectName: "addMinute"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("+1 min")
                    fill: view.notchTheme.themedFill
                    onClicked: view.viewModel.addMinute()
                }
            }
        }
    }
}
