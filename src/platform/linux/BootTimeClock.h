#pragma once

#include "core/Clock.h"
#include "core/TaskQueue.h"

#include <QObject>

class QSocketNotifier;

// Delays on a timerfd over CLOCK_BOOTTIME, which keeps counting through
// suspend; uptime from CLOCK_MONOTONIC, which does not.
class BootTimeClock final : public QObject, public Clock {
    Q_OBJECT
public:
    explicit BootTimeClock(QObject *parent = nullptr);
    ~BootTimeClock() override;

    double uptime() const override;
    QDateTime now() const override;
    TaskId schedule(double seconds, QObject *context, std::function<void()> action) override;
    void cancel(TaskId id) override;

private:
    static double bootTime();
    void rearm();
    void onTimer();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    TaskQueue m_queue;
};
