import QtQuick
import Vanto.Notch
import Vanto.Features.Live

// One side of the music item: the track's picture on the leading side, the
// waveform on the trailing side.
Item {
    id: view

    property int edge
    property CompactActivityModel model
    readonly property MusicCompactViewModel viewModel: NowPlayingFeature.makeCompactViewModel(view)

    NowPlayingArtwork {
        objectName: "picture"
        anchors.centerIn: parent
        width: 22
        height: 22
        visible: view.edge === CompactActivityModel.Leading
        image: view.viewModel.picture
        radius: 5
        symbolSize: 11
        colors: view.model ? view.model.accentColors : []
        Accessible.role: Accessible.Graphic
        Accessible.name: view.viewModel.accessibilityLabel
    }

    Waveform {
        objectName: "waveform"
        anchors.centerIn: parent
        width: 22
        height: 14
        visible: view.edge === CompactActivityModel.Trailing
        isAnimating: view.viewModel.waveformAnimating
        colors: view.model ? view.model.accentColors : []
        Accessible.ignored: true
    }
}
