import QtQuick

// The volume bar: a faint capsule with an accent fill as wide as the level.
Item {
    id: bar

    // Within 0...1: an amplified volume fills the bar and stops there.
    property real level
    property string levelText
    property var accentColors: ["white", "white"]

    implicitWidth: 40
    implicitHeight: 5
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Volume")
    Accessible.description: bar.levelText

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.18)
    }

    Rectangle {
        objectName: "fill"
        width: bar.width * bar.level
        height: bar.height
        radius: height / 2
        // The accent colours evenly spaced: every theme has two or three.
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: bar.accentColors[0] }
            GradientStop { position: 1 / (bar.accentColors.length - 1); color: bar.accentColors[1] }
            GradientStop { position: 1; color: bar.accentColors[bar.accentColors.length - 1] }
        }
    }
}
