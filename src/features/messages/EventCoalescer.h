#pragma once

#include "core/DelayedAction.h"

#include <functional>

// Folds bursts of events: the first event after a quiet spell acts at once,
// the ones that follow within `latency` act together once it has passed, and
// `settle` seconds after the last event of a burst it acts once more, for what
// only became visible after that event.
class EventCoalescer {
public:
    EventCoalescer(Clock &clock, QObject *owner, double latency, double settle, std::function<void()> action);

    void signal();
    void cancel();

private:
    void act();

    DelayedAction m_window;
    DelayedAction m_settle;
    double m_latency;
    double m_settleDelay;
    std::function<void()> m_action;
    bool m_pending = false;
};
