/*
 * Mirrors the service's playing state, and whether it has a track, into the compact activity
 * sources. It does this once at construction so both start in step, and again whenever either
 * value changes.
 */
#include "features/live/NowPlayingCompactSource.h"

#include "features/live/NowPlayingService.h"
#include "notch/CompactActivitySources.h"

NowPlayingCompactSource::NowPlayingCompactSource(
    NowPlayingService &service, CompactActivitySources &sources, QObject *parent)
    : QObject(parent), m_service(service), m_sources(sources)
{
    connect(&service, &NowPlayingService::isPlayingChanged, this, &NowPlayingCompactSource::forward);
    connect(&service, &NowPlayingService::trackChanged, this, &NowPlayingCompactSource::forward);
    // Without this first call, the sources would show nothing until the service's first change.
    forward();
}

void NowPlayingCompactSource::forward()
{
    m_sources.setIsPlaying(m_service.isPlaying());
    m_sources.setHasTrack(m_service.track().has_value());
}
