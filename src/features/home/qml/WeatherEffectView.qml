import QtQuick
import Vanto.Features.Home

// One frame of the weather effect per display frame, from the time since it
// started alone: the sky with the summary card over it, under the fade.
Item {
    id: view

    required property WeatherEffectViewModel model

    opacity: model.opacity

    FrameAnimation {
        running: true
        onTriggered: view.model.tick()
    }

    WeatherSkyItem {
        anchors.fill: parent
        kind: view.model.kind
        time: view.model.time
    }

    SummaryCard {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -40
        model: view.model
        scale: view.model.cardScale
    }
}
