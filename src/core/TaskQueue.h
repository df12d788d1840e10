#pragma once

#include "core/Clock.h"

#include <QPointer>
#include <map>
#include <optional>
#include <utility>

// Deadline-ordered one-shot tasks shared by the real and the virtual clock.
// Tasks due at the same time run in the order they were added.
class TaskQueue {
public:
    Clock::TaskId add(double deadline, QObject *context, std::function<void()> action);
    void remove(Clock::TaskId id);
    std::optional<double> nextDeadline() const;
    // Runs every task due at or before `now`, including tasks that due tasks add.
    void runDue(double now);

private:
    struct Task {
        QPointer<QObject> context;
        std::function<void()> action;
    };
    using Key = std::pair<double, Clock::TaskId>;

    std::map<Key, Task> m_tasks;
    std::map<Clock::TaskId, double> m_deadlines;
    Clock::TaskId m_lastId = 0;
};
