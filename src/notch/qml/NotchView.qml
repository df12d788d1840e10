import QtQuick
import Vanto.Notch
import Vanto.Shared

// One island: the outline hanging from the top centre of its panel, the
// compact item beside the closed notch and the open content. Every change is
// animated with the curve its cause names; nothing runs while the island rests.
Item {
    id: view

    required property NotchViewModel viewModel
    required property AppSettings settings
    required property CompactActivityModel compactModel
    required property IslandContext islandContext
    required property NotchViewState viewState
    required property NotchHeaderModel header
    property IslandDropTarget dropTarget: null

    anchors.fill: parent

    ThemePalette {
        id: islandTheme
        settings: view.settings
    }

    NotchIslandBackground {
        id: background

        anchors.fill: parent
        shapeWidth: view.viewState.outlineWidth
        shapeHeight: view.viewState.outlineHeight
        topCornerRadius: view.viewState.topCornerRadius
        bottomCornerRadius: view.viewState.bottomCornerRadius
        theme: islandTheme.theme
        isExpanded: view.viewModel.isExpanded
        showsOpenMaterial: view.viewModel.showsOpenMaterial

        Behavior on shapeWidth {
            NumberAnimation { duration: view.viewState.outlineDuration; easing: view.viewState.outlineEasing }
        }

        Behavior on shapeHeight {
            NumberAnimation { duration: view.viewState.outlineDuration; easing: view.viewState.outlineEasing }
        }

        Behavior on topCornerRadius {
            NumberAnimation { duration: view.viewState.outlineDuration; easing: view.viewState.outlineEasing }
        }

        Behavior on bottomCornerRadius {
            NumberAnimation { duration: view.viewState.outlineDuration; easing: view.viewState.outlineEasing }
        }
    }

    CompactActivityView {
        objectName: "compactActivity"
        anchors.horizontalCenter: parent.horizontalCenter
        height: view.viewModel.notchSize.height
        model: view.compactModel
        notchWidth: view.viewModel.notchSize.width
        opacity: view.viewState.showsCompactActivity ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: view.viewState.outlineDuration; easing: view.viewState.outlineEasing }
        }
    }

    Item {
        id: contentLayer

        objectName: "content"
        // 0 hidden, 1 shown; the content exists while any of it is visible.
        property real shown: view.viewModel.isContentVisible ? 1 : 0

        anchors.horizontalCenter: parent.horizontalCenter
        width: view.viewModel.openSize.width
        height: view.viewModel.openSize.height
        opacity: shown
        scale: view.viewState.contentReveals ? 0.96 + 0.04 * shown : 1
        transformOrigin: Item.Top
        visible: shown > 0

        Behavior on shown {
            enabled: view.viewState.contentDuration > 0
            NumberAnimation {
                duration: view.viewState.contentDuration
                easing: view.viewState.contentEasing
            }
        }

        // Qt 6.4's qmllint cannot see this file's ids from an inline component,
        // and its fix (ComponentBehavior: Bound) stops a Loader instantiating one.
        // qmllint disable unqualified
        Loader {
            anchors.fill: parent
            active: view.viewModel.isContentVisible || contentLayer.shown > 0
            sourceComponent: NotchExpandedContent {
                notchHeight: view.viewModel.notchSize.height
                cornerRadius: view.settings.cornerRadius
                header: view.header
                contentView: view.header.selectedTabView
                notchTheme: islandTheme
                islandContext: view.islandContext
                dropTarget: view.dropTarget
            }
        }
        // qmllint enable unqualified
    }
}
