#include "features/messages/EventCoalescer.h"

EventCoalescer::EventCoalescer(
    Clock &clock, QObject *owner, double latency, double settle, std::function<void()> action)
    : m_window(clock, owner), m_settle(clock, owner), m_latency(latency), m_settleDelay(settle),
      m_action(std::move(action))
{
}

void EventCoalescer::signal()
{
    m_settle.start(m_settleDelay, [this] { m_action(); });
    if (m_window.isPending()) {
        m_pending = true;
        return;
    }
    act();
}

void EventCoalescer::cancel()
{
    m_window.cancel();
    m_settle.cancel();
    m_pending = false;
}

void EventCoalescer::act()
{
    m_pending = false;
    // The window opens before the action runs, so a signal from inside the action waits as
    // pending; events at 0, 0.2 and 0.5 with latency 1 act at 0 and again at 1.
    m_window.start(m_latency, [this] {
        if (m_pending)
            act();
    });
    m_action();
}
