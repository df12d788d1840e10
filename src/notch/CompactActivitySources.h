#pragma once

#include "notch/UpcomingMeeting.h"

#include <QObject>
#include <optional>

// The live inputs of the compact item that belong to other features: the
// calendar sets the upcoming meeting, the timer whether it is idle, now playing
// whether a track plays. Each setter notifies only on change.
class CompactActivitySources : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<UpcomingMeeting> upcomingMeeting() const { return m_upcomingMeeting; }
    void setUpcomingMeeting(std::optional<UpcomingMeeting> meeting);
    bool timerIsIdle() const { return m_timerIsIdle; }
    void setTimerIsIdle(bool idle);
    bool isPlaying() const { return m_isPlaying; }
    void setIsPlaying(bool playing);
    bool hasTrack() const { return m_hasTrack; }
    void setHasTrack(bool hasTrack);

Q_SIGNALS:
    void changed();

private:
    template <typename T> void assign(T &field, T value);

    std::optional<UpcomingMeeting> m_upcomingMeeting;
    bool m_timerIsIdle = true;
    bool m_isPlaying = false;
    bool m_hasTrack = false;
};
