#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// The one source of time. uptime() stops while the machine sleeps (hover timing);
// scheduled tasks wait on a clock that keeps counting through suspend, so a long
// delay that spans a suspend fires at once on resume instead of late.
class Clock {
public:
    using TaskId = quint64;

    virtual ~Clock() = default;

    virtual double uptime() const = 0;
    virtual QDateTime now() const = 0;

    // Runs action once on the main thread after `seconds`, unless cancelled or
    // unless context has been destroyed by then. Ids are never reused.
    virtual TaskId schedule(double seconds, QObject *context, std::function<void()> action) = 0;
    virtual void cancel(TaskId id) = 0;
};
