import QtQuick
import Vanto.Notch
import Vanto.Shared

// One side of an alert: the symbol on the leading side, the text or the level
// bar on the trailing side.
Item {
    id: view

    property int edge
    property CompactActivityModel model

    SymbolIcon {
        id: symbol

        objectName: "alertSymbol"
        anchors.centerIn: parent
        width: size
        height: size
        size: 13
        visible: view.edge === CompactActivityModel.Leading
        name: view.model ? view.model.alert.symbolName : ""
        color: view.model ? view.model.alertSymbolColors[0] : "white"
        colors: view.model ? view.model.alertSymbolColors : []

        // The replace effect: a new symbol grows in where another was shown.
        property string shownName

        onNameChanged: {
            if (shownName !== "" && view.model.alert.replacesSymbol)
                replace.restart()
            shownName = name
        }
    }

    // The bounce effect, whenever the alert's value changes.
    Connections {
        target: view.model
        enabled: view.model !== null && view.model.alert.bounces
        function onActivityChanged() { bounce.restart() }
    }

    SequentialAnimation {
        id: bounce

        NumberAnimation { target: symbol; property: "scale"; to: 1.25; duration: 120; easing.type: Easing.OutQuad }
        NumberAnimation { target: symbol; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
    }

    ParallelAnimation {
        id: replace

        NumberAnimation { target: symbol; property: "scale"; from: 0.5; to: 1; duration: 220; easing.type: Easing.OutBack }
        NumberAnimation { target: symbol; property: "opacity"; from: 0; to: 1; duration: 160 }
    }

    AlertText {
        objectName: "alertText"
        anchors.fill: parent
        visible: view.edge === CompactActivityModel.Trailing && view.model && !view.model.alert.showsLevelBar
        text: view.model ? view.model.alert.text : ""
        colors: view.model ? view.model.alertTextColors : []
        tabularDigits: view.model ? view.model.alert.tabularDigits : false
    }

    LevelBar {
        anchors.centerIn: parent
        visible: view.edge === CompactActivityModel.Trailing && view.model && view.model.alert.showsLevelBar
        level: view.model ? view.model.alert.barFraction : 0
        levelText: view.model ? view.model.alert.levelText : ""
        accentColors: view.model ? view.model.accentColors : []
    }
}
