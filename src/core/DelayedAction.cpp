/*
 * Keeps at most one Clock task pending, its id in m_pending with zero for none; the task clears
 * the id before running, so the action may start again.
 */
#include "core/DelayedAction.h"

DelayedAction::DelayedAction(Clock &clock, QObject *owner) : m_clock(clock), m_owner(owner) { }

DelayedAction::~DelayedAction()
{
    cancel();
}

void DelayedAction::start(double seconds, std::function<void()> action)
{
    cancel();
    m_pending = m_clock.schedule(seconds, m_owner, [this, action = std::move(action)] {
        m_pending = 0;
        action();
    });
}

void DelayedAction::cancel()
{
    if (m_pending == 0)
        return;
    m_clock.cancel(m_pending);
    m_pending = 0;
}
