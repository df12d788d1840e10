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
    // Set by the panel: it follows the outline as drawn in each frame.
    property NotchDrawnOutline drawnOutline: null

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
        // 0 hidden, 1 shown; the content shows while any of it is visible.
        property real shown: view.viewModel.isContentVisible ? 1 : 0

        anchors.horizontalCenter: parent.horizontalCenter
        width: view.viewModel.openSize.width
        height: view.viewModel.openSize.height
        opacity: shown
        // In eight steps: text at a new scale is rasterised anew, and the font
        // engine keeps the glyphs of a few scales only.
        scale: view.viewState.contentReveals ? 0.96 + 0.04 * Math.round(shown * 8) / 8 : 1
        transformOrigin: Item.Top
        visible: shown > 0

        Behavior on shown {
            enabled: view.viewState.contentDuration > 0
            NumberAnimation {
                duration: view.viewState.contentDuration
                easing: view.viewState.contentEasing
            }
        }

        // Made from its file on first open, so the closed island loads none of
        // the modules the open content needs, and kept: making it again on
        // every open cost more than drawing the open. Hidden, its views stop
        // what they do on screen.
        Loader {
            id: expandedContent

            anchors.fill: parent
            active: false
            Component.onCompleted: setSource("NotchExpandedContent.qml", {
                header: view.header,
                notchTheme: islandTheme,
                islandContext: view.islandContext,
                dropTarget: view.dropTarget
            })
        }

        // Made as the island starts to open, so the reveal's first frame
        // already shows it laid out.
        Binding {
            target: expandedContent
            property: "active"
            value: true
            when: view.viewModel.isContentVisible
            restoreMode: Binding.RestoreNone
        }

        Binding { target: expandedContent.item; property: "notchHeight"; value: view.viewModel.notchSize.height }
        Binding { target: expandedContent.item; property: "cornerRadius"; value: view.settings.cornerRadius }
    }

    Binding {
        when: view.drawnOutline !== null
        target: view.drawnOutline
        property: "width"
        value: background.shapeWidth
    }
    Binding {
        when: view.drawnOutline !== null
        target: view.drawnOutline
        property: "height"
        value: background.shapeHeight
    }
    Binding {
        when: view.drawnOutline !== null
        target: view.drawnOutline
        property: "topCornerRadius"
        value: background.topCornerRadius
    }
    Binding {
        when: view.drawnOutline !== null
        target: view.drawnOutline
        property: "bottomCornerRadius"
        value: background.bottomCornerRadius
    }
}
