#pragma once

#include "core/DelayedAction.h"

#include <functional>

// Folds bursts of events: the first event after a quiet spell acts at once,
// the ones that follow within `latency` act together once it has passed.
class EventCoalescer {
public:
    EventCoalescer(Clock &clock, QObject *owner, double latency, std::function<void()> action);

    void signal();
    void cancel();

private:
    void act();

    DelayedAction m_window;
    double m_latency;
    std::function<void()> m_action;
    bool m_pending = false;
};
