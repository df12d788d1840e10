/*
 * Tasks sit in a map ordered by deadline and then by rising id, beside a map from id to deadline,
 * so that remove can find a task by its id alone.
 */
#include "core/TaskQueue.h"

Clock::TaskId TaskQueue::add(double deadline, QObject *context, std::function<void()> action)
{
    const Clock::TaskId id = ++m_lastId;
    m_tasks.emplace(Key {deadline, id}, Task {context, std::move(action)});
    m_deadlines.emplace(id, deadline);
    return id;
}

void TaskQueue::remove(Clock::TaskId id)
{
    const auto found = m_deadlines.find(id);
    if (found == m_deadlines.end())
        return;
    m_tasks.erase(Key {found->second, id});
    m_deadlines.erase(found);
}

std::optional<double> TaskQueue::nextDeadline() const
{
    if (m_tasks.empty())
        return std::nullopt;
    return m_tasks.begin()->first.first;
}

void TaskQueue::runDue(double now)
{
    // Each task leaves both maps before it runs, so its action may add or remove tasks; a task
    // whose context was destroyed is dropped without running.
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= now) {
        auto first = m_tasks.begin();
        Task task = std::move(first->second);
        m_deadlines.erase(first->first.second);
        m_tasks.erase(first);
        if (task.context)
            task.action();
    }
}
