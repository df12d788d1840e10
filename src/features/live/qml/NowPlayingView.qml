import QtQuick
import QtQuick.Layouts
import Vanto.Shared
import Vanto.Features.Live

// The now-playing card: the track with its transport buttons, or the
// "Nothing Playing" state. Asks for a refresh whenever it comes on screen.
NotchCard {
    id: card

    readonly property NowPlayingViewModel viewModel: NowPlayingFeature.makeCardViewModel(card)

    Binding {
        target: card.viewModel
        property: "isOnScreen"
        value: card.visible
    }

    ColumnLayout {
        objectName: "trackState"
        width: parent.width
        height: parent.height
        visible: card.viewModel.hasTrack
        spacing: 0

        RowLayout {
            spacing: 8

            NowPlayingArtwork {
                objectName: "artwork"
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                image: card.viewModel.picture
                clipsImage: !card.viewModel.pictureIsIcon
                radius: 7
                symbolSize: 13
                colors: card.notchTheme.accentColors
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    text: card.viewModel.title
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: card.notchTheme.primaryText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                Text {
                    objectName: "artist"
                    Layout.fillWidth: true
                    text: card.viewModel.artist
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    textFormat: Text.PlainText
                    color: card.notchTheme.secondaryText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 6
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0

            TransportButton {
                objectName: "previous"
                symbol: "backward.fill"
                color: card.notchTheme.secondaryText
                Accessible.name: qsTr("Previous Track")
                onClicked: card.viewModel.previousTrack()
            }

            Item { Layout.fillWidth: true }

            PlayPauseButton {
                objectName: "playPause"
                symbol: card.viewModel.playPauseSymbol
                notchTheme: card.notchTheme
                Accessible.name: card.viewModel.playPauseLabel
                onClicked: card.viewModel.playPause()
            }

            Item { Layout.fillWidth: true }

            TransportButton {
                objectName: "next"
                symbol: "forward.fill"
                color: card.notchTheme.secondaryText
                Accessible.name: qsTr("Next Track")
                onClicked: card.viewModel.nextTrack()
            }
        }
    }

    ColumnLayout {
        objectName: "emptyState"
        width: parent.width
        height: parent.height
        visible: !card.viewModel.hasTrack
        spacing: 3

        SymbolIcon {
            name: "music.note"
            size: 13
            color: card.notchTheme.firstAccent
        }

        Item { Layout.fillHeight: true }

        Text {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            text: card.viewModel.emptyTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: card.notchTheme.primaryText
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }

        Text {
            objectName: "emptyHint"
            Layout.fillWidth: true
            text: card.viewModel.emptyHint
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: card.notchTheme.tertiaryText
            font.pixelSize: 11
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
