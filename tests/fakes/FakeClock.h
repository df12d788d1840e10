#pragma once

#include "core/Clock.h"
#include "core/TaskQueue.h"

// Virtual time: advance() moves every clock and runs what fell due;
// suspend() moves the boot-time and wall clocks but not uptime.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

    double uptime() const override { return m_uptime; }
    QDateTime now() const override;
    TaskId schedule(double seconds, QObject *context, std::function<void()> action) override;
    void cancel(TaskId id) override;

    void advance(double seconds);
    void suspend(double seconds);
    double bootTime() const { return m_boot; }
    bool hasPending() const { return m_queue.nextDeadline().has_value(); }

private:
    void moveTo(double boot);

    QDateTime m_start;
    double m_uptime = 1000;
    double m_boot = 1000;
    TaskQueue m_queue;
};
