/*
 * Builds player identities from published ids, rejecting empty ones. Refresh uses its ordering,
 * which puts players named "spotify" or starting with "spotify." first and sorts the rest by id.
 */
#include "features/live/MediaPlayerApp.h"

std::optional<MediaPlayerApp> MediaPlayerApp::fromId(const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    return MediaPlayerApp(id);
}

bool MediaPlayerApp::isSpotify() const
{
    return m_id == QLatin1String("spotify") || m_id.startsWith(QLatin1String("spotify."));
}

bool MediaPlayerApp::asksBefore(const MediaPlayerApp &a, const MediaPlayerApp &b)
{
    if (a.isSpotify() != b.isSpotify())
        return a.isSpotify();
    return a.m_id < b.m_id;
}
