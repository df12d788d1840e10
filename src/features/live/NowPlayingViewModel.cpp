/*
 * Exposes the now-playing service to the QML card. Each getter reads the service live, so nothing
 * about the track or picture is cached here. The constructor relays the service's change signals
 * as this object's property notifications. The transport methods pass their command to the service
 * as it is, and the on-screen flag asks the service for a refresh each time it turns true.
 */
#include "features/live/NowPlayingViewModel.h"

#include "features/live/NowPlayingPicture.h"
#include "features/live/NowPlayingService.h"

NowPlayingViewModel::NowPlayingViewModel(NowPlayingService &service, QObject *parent)
    : QObject(parent), m_service(service)
{
    // One trackChanged covers hasTrack, title and artist together, as all three are read from the
    // same optional track.
    connect(&service, &NowPlayingService::trackChanged, this, &NowPlayingViewModel::trackChanged);
    connect(&service, &NowPlayingService::artworkChanged, this, &NowPlayingViewModel::pictureChanged);
    // A player change is relayed as pictureChanged too, so QML re-reads both picture and
    // pictureIsIcon, which NowPlayingPicture::of derives from the service.
    connect(&service, &NowPlayingService::playerChanged, this, &NowPlayingViewModel::pictureChanged);
    connect(&service, &NowPlayingService::isPlayingChanged, this, &NowPlayingViewModel::isPlayingChanged);
}

bool NowPlayingViewModel::hasTrack() const
{
    return m_service.track().has_value();
}

QString NowPlayingViewModel::title() const
{
    // With no track the title is an empty QString rather than a read through an empty optional.
    return m_service.track() ? m_service.track()->title : QString();
}

QString NowPlayingViewModel::artist() const
{
    return m_service.track() ? m_service.track()->artist : QString();
}

QVariant NowPlayingViewModel::picture() const
{
    return QVariant::fromValue(NowPlayingPicture::of(m_service).image);
}

bool NowPlayingViewModel::pictureIsIcon() const
{
    return NowPlayingPicture::of(m_service).kind == NowPlayingPicture::Kind::icon;
}

bool NowPlayingViewModel::isPlaying() const
{
    return m_service.isPlaying();
}

QString NowPlayingViewModel::playPauseSymbol() const
{
    return m_service.isPlaying() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString NowPlayingViewModel::playPauseLabel() const
{
    return m_service.isPlaying() ? tr("Pause") : tr("Play");
}

QString NowPlayingViewModel::emptyTitle()
{
    return tr("Nothing Playing");
}

QString NowPlayingViewModel::emptyHint()
{
    return tr("Play something in a music player");
}

void NowPlayingViewModel::setOnScreen(bool onScreen)
{
    // Writing the value already held neither refreshes nor notifies, so only the change from
    // hidden to shown calls refresh.
    if (onScreen == m_isOnScreen)
        return;
    m_isOnScreen = onScreen;
    if (onScreen)
        m_service.refresh();
    Q_EMIT isOnScreenChanged();
}

void NowPlayingViewModel::previousTrack()
{
    m_service.send(NowPlayingCommand::previousTrack);
}

void NowPlayingViewModel::playPause()
{
    m_service.send(NowPlayingCommand::playPause);
}

void NowPlayingViewModel::nextTrack()
{
    m_service.send(NowPlayingCommand::nextTrack);
}
