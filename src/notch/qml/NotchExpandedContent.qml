pragma ComponentBehavior: Bound
import QtQuick
import Vanto.Notch
import Vanto.Shared

// The open island's content: the header level with the notch over the
// selected tab's view, and the drop target that puts files on the shelf.
// A tab's view is made on its first visit and kept; hidden, its view models
// hold their changes until it shows again.
Item {
    id: content

    // Set once the content exists (it is made from its file on first open).
    property real notchHeight
    property real cornerRadius
    required property NotchHeaderModel header
    required property ThemePalette notchTheme
    property IslandContext islandContext: null
    property IslandDropTarget dropTarget: null
    property bool isDropTargeted: false

    // While the island holds the keyboard, Escape closes it from whatever has
    // the focus; a field that clears itself first takes the key before this.
    Keys.onEscapePressed: if (content.islandContext) content.islandContext.dismissIsland()

    ExpandedContentInsets {
        id: insets
        cornerRadius: content.cornerRadius
    }

    NotchHeaderView {
        id: headerView

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: insets.headerSide
        anchors.rightMargin: insets.headerSide
        height: content.notchHeight
        header: content.header
        notchTheme: content.notchTheme
    }

    Item {
        objectName: "tabViews"
        anchors.top: headerView.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: insets.contentTop
        anchors.bottomMargin: insets.contentBottom
        anchors.leftMargin: insets.side
        anchors.rightMargin: insets.side

        Repeater {
            // A delegate sees only its entry, so each entry carries the header.
            model: Array.from(content.header.tabs, tab => Object.assign({ header: content.header }, tab))

            Loader {
                id: tabView

                required property var modelData
                readonly property bool isSelected: modelData.header.selectedTab === modelData.tab

                objectName: "tabView_" + modelData.symbolName
                anchors.fill: parent
                visible: isSelected
                active: false
                source: modelData.view

                Binding {
                    target: tabView
                    property: "active"
                    value: true
                    when: tabView.isSelected
                    restoreMode: Binding.RestoreNone
                }

                Binding { target: tabView.item; property: "notchTheme"; value: content.notchTheme }
                Binding { target: tabView.item; property: "islandContext"; value: content.islandContext }
            }
        }
    }

    DropHighlight {
        objectName: "dropHighlight"
        anchors.fill: parent
        anchors.topMargin: content.notchHeight + 2
        anchors.bottomMargin: insets.highlightBottom
        anchors.leftMargin: insets.highlightSide
        anchors.rightMargin: insets.highlightSide
        color: content.notchTheme.firstAccent
        opacity: content.isDropTargeted ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 150
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
            }
        }
    }

    DropArea {
        objectName: "dropArea"
        anchors.fill: parent
        enabled: content.dropTarget !== null
        keys: ["text/uri-list"]

        onEntered: drag => {
            drag.action = content.dropTarget.dropAction(drag.supportedActions)
            drag.accepted = content.dropTarget.accepts(drag.urls, drag.supportedActions)
            content.isDropTargeted = drag.accepted
        }
        // Each move starts again from the source's proposal, which may be a move.
        onPositionChanged: drag => drag.action = content.dropTarget.dropAction(drag.supportedActions)
        onExited: content.isDropTargeted = false
        onDropped: drop => {
            content.isDropTargeted = false
            drop.action = content.dropTarget.dropAction(drop.supportedActions)
            drop.accepted = content.dropTarget.drop(drop.urls, drop.supportedActions)
        }
    }
}
