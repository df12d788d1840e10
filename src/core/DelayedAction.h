#pragma once

#include "core/Clock.h"

#include <functional>

class QObject;

// One pending action per purpose: starting again cancels the pending one first.
// The owner is held weakly through the clock's context; destroying the
// DelayedAction (a member of its owner) cancels it too.
class DelayedAction {
public:
    DelayedAction(Clock &clock, QObject *owner);
    ~DelayedAction();
    DelayedAction(const DelayedAction &) = delete;
    DelayedAction &operator=(const DelayedAction &) = delete;

    void start(double seconds, std::function<void()> action);
    void cancel();
    bool isPending() const { return m_pending != 0; }

private:
    Clock &m_clock;
    QObject *m_owner;
    Clock::TaskId m_pending = 0;
};
