/*
 * Virtual time for tests: boot time and uptime both start at 1000 seconds. Wall time is the start
 * date plus how far boot time has moved past 1000. Scheduled tasks wait in a TaskQueue keyed by
 * boot time until advance() or suspend() reaches their deadlines.
 */
#include "fakes/FakeClock.h"

#include <algorithm>

FakeClock::FakeClock(QDateTime start) : m_start(std::move(start)) { }

QDateTime FakeClock::now() const
{
    // A boot time of 1000 maps to m_start; a boot time of 1090.5 gives m_start plus 90.5 seconds.
    return m_start.addMSecs(qint64((m_boot - 1000) * 1000));
}

Clock::TaskId FakeClock::schedule(double seconds, QObject *context, std::function<void()> action)
{
    // Negative delays are clamped to zero, so such a task falls due at the next move.
    return m_queue.add(m_boot + std::max(0.0, seconds), context, std::move(action));
}

void FakeClock::cancel(TaskId id)
{
    m_queue.remove(id);
}

void FakeClock::advance(double seconds)
{
    const double target = m_boot + seconds;
    while (const auto next = m_queue.nextDeadline()) {
        if (*next > target)
            break;
        // The clock steps to each deadline in turn, so a task sees the clock at its own deadline,
        // and tasks it schedules inside the window run in the same advance.
        m_uptime += *next - m_boot;
        moveTo(*next);
    }
    m_uptime += target - m_boot;
    m_boot = target;
}

void FakeClock::suspend(double seconds)
{
    // Uptime stays where it is, as if the machine slept, but tasks that fall due still run.
    moveTo(m_boot + seconds);
}

void FakeClock::moveTo(double boot)
{
    m_boot = boot;
    m_queue.runDue(m_boot);
}
