/*
 * Stores the inputs that other features push in, and emits one shared changed signal through
 * assign(), which writes and notifies only when the new value differs.
 */
#include "notch/CompactActivitySources.h"

template <typename T> void CompactActivitySources::assign(T &field, T value)
{
    // An equal value returns silently, so pushing the same state again does not trigger a
    // recompute.
    if (field == value)
        return;
    field = std::move(value);
    Q_EMIT changed();
}

void CompactActivitySources::setUpcomingMeeting(std::optional<UpcomingMeeting> meeting)
{
    assign(m_upcomingMeeting, std::move(meeting));
}

void CompactActivitySources::setTimerIsIdle(bool idle)
{
    assign(m_timerIsIdle, idle);
}

void CompactActivitySources::setIsPlaying(bool playing)
{
    assign(m_isPlaying, playing);
}

void CompactActivitySources::setHasTrack(bool hasTrack)
{
    assign(m_hasTrack, hasTrack);
}
