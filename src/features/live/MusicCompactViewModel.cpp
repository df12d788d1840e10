/*
 * Computes the compact music item's three properties on demand from the now-playing service and
 * the Reduce Motion port, storing nothing itself. The constructor only relays their change signals
 * to the matching property signals, so QML reads the properties again.
 */
#include "features/live/MusicCompactViewModel.h"

#include "features/live/NowPlayingPicture.h"
#include "features/live/NowPlayingService.h"
#include "platform/ReduceMotionPort.h"

MusicCompactViewModel::MusicCompactViewModel(
    NowPlayingService &service, ReduceMotionPort &reduceMotion, QObject *parent)
    : QObject(parent), m_service(service), m_reduceMotion(reduceMotion)
{
    connect(&service, &NowPlayingService::artworkChanged, this, &MusicCompactViewModel::pictureChanged);
    // A new player can change the icon shown when there is no artwork, so it also refreshes the
    // picture.
    connect(&service, &NowPlayingService::playerChanged, this, &MusicCompactViewModel::pictureChanged);
    connect(
        &service, &NowPlayingService::trackChanged, this, &MusicCompactViewModel::accessibilityLabelChanged);
    connect(&service, &NowPlayingService::isPlayingChanged, this,
        &MusicCompactViewModel::waveformAnimatingChanged);
    // Turning Reduce Motion on stops the bars even while the track keeps playing.
    connect(
        &reduceMotion, &ReduceMotionPort::changed, this, &MusicCompactViewModel::waveformAnimatingChanged);
}

QVariant MusicCompactViewModel::picture() const
{
    return QVariant::fromValue(NowPlayingPicture::of(m_service).image);
}

QString MusicCompactViewModel::accessibilityLabel() const
{
    // With no track the label still reads, with an empty title after "Now playing: ".
    const QString title = m_service.track() ? m_service.track()->title : QString();
    return tr("Now playing: %1").arg(title);
}

bool MusicCompactViewModel::waveformAnimating() const
{
    return m_service.isPlaying() && !m_reduceMotion.reduceMotion();
}
