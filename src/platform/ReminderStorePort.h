#pragma once

#include "platform/StoreReminder.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

// The task lists of the desktop's calendar store, read and written as reminders.
class ReminderStorePort : public QObject {
    Q_OBJECT
public:
    enum class SaveResult { Saved, NotFound, NoDefaultList, Failed };
    Q_ENUM(SaveResult)
    using SaveDone = std::function<void(SaveResult)>;

    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // While unavailable, tries to reach the store again; availabilityChanged
    // tells the outcome.
    virtual void reconnect() = 0;
    // Every open task of every enabled list, in a stable order; `done` runs
    // once on the main thread unless `context` is gone, with nothing when the
    // store failed to answer.
    virtual void fetchIncomplete(
        QObject *context, std::function<void(std::optional<std::vector<StoreReminder>>)> done)
        = 0;
    virtual void complete(const QString &id, QObject *context, SaveDone done) = 0;
    // A new task without a due date in the default task list.
    virtual void add(const QString &title, QObject *context, SaveDone done) = 0;

Q_SIGNALS:
    void availabilityChanged();
    void changed();
};
