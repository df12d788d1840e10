/*
 * Runs scheduled actions at CLOCK_BOOTTIME deadlines: schedule() and cancel() change the TaskQueue
 * and rearm the timerfd for the earliest deadline, and when it fires onTimer() runs every due task
 * and arms again.
 */
#include "platform/linux/BootTimeClock.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cmath>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {

double secondsOf(clockid_t id)
{
    timespec ts {};
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

timespec timespecOf(double seconds)
{
    timespec ts {};
    ts.tv_sec = time_t(std::floor(seconds));
    // The fraction after the whole seconds: 12.25 gives 12 s and 250000000 ns.
    ts.tv_nsec = long((seconds - std::floor(seconds)) * 1e9);
    return ts;
}

}

BootTimeClock::BootTimeClock(QObject *parent) : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &BootTimeClock::onTimer);
}

BootTimeClock::~BootTimeClock()
{
    if (m_fd >= 0)
        close(m_fd);
}

double BootTimeClock::uptime() const
{
    return secondsOf(CLOCK_MONOTONIC);
}

QDateTime BootTimeClock::now() const
{
    return QDateTime::currentDateTime();
}

double BootTimeClock::bootTime()
{
    return secondsOf(CLOCK_BOOTTIME);
}

Clock::TaskId BootTimeClock::schedule(double seconds, QObject *context, std::function<void()> action)
{
    // A negative delay counts as zero, so the task is due at once.
    const TaskId id = m_queue.add(bootTime() + std::max(0.0, seconds), context, std::move(action));
    rearm();
    return id;
}

void BootTimeClock::cancel(TaskId id)
{
    m_queue.remove(id);
    rearm();
}

void BootTimeClock::rearm()
{
    itimerspec spec {};
    // With no task left the spec stays all zero, which disarms the timer.
    if (const auto next = m_queue.nextDeadline()) {
        spec.it_value = timespecOf(*next);
        // An all-zero it_value would disarm rather than fire, so the earliest instant is kept as
        // one nanosecond.
        if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
            spec.it_value.tv_nsec = 1;
    }
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void BootTimeClock::onTimer()
{
    quint64 expirations = 0;
    // Reading clears the descriptor's readiness; left unread, the notifier would keep firing.
    [[maybe_unused]] const auto ignored = read(m_fd, &expirations, sizeof expirations);
    m_queue.runDue(bootTime());
    rearm();
}
