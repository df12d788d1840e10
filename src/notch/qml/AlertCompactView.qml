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
        anchors.centerIn: parent
        width: size
        height: size
        size: 13
        visible: view.edge === CompactActivityModel.Leading
        name: view.model ? view.model.alert.symbolName : ""
        color: view.model ? view.model.alertSymbolColor : "white"
    }

    Text {
        anchors.fill: parent
        visible: view.edge === CompactActivityModel.Trailing && !view.model.alert.showsLevelBar
        leftPadding: 6
        rightPadding: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: view.model ? view.model.alert.text : ""
        color: view.model ? view.model.alertTextColor : "white"
        font.pointSize: 11.5
        font.weight: Font.DemiBold
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 9
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    LevelBar {
        anchors.centerIn: parent
        visible: view.edge === CompactActivityModel.Trailing && view.model.alert.showsLevelBar
        level: view.model ? view.model.alert.barFraction : 0
        levelText: view.model ? view.model.alert.levelText : ""
        accentColors: view.model ? view.model.accentColors : []
    }
}
