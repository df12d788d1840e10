#pragma once

#include "platform/ReminderStorePort.h"

#include <QList>
#include <QPointer>

// Reminders in memory. Fetches wait until the test answers them, so
// overlapping fetches can come back in any order; saves answer at once with
// `saveResult`.
class FakeReminderStore final : public ReminderStorePort {
    Q_OBJECT
public:
    struct Fetch {
        QPointer<QObject> context;
        std::function<void(std::optional<std::vector<StoreReminder>>)> done;
        std::vector<StoreReminder> snapshot;
    };

    bool isAvailable() const override { return available; }
    void reconnect() override { ++reconnects; }
    void fetchIncomplete(
        QObject *context, std::function<void(std::optional<std::vector<StoreReminder>>)> done) override
    {
        pending << Fetch {context, std::move(done), reminders};
    }
    void complete(const QString &id, QObject *, SaveDone done) override;
    void add(const QString &title, QObject *, SaveDone done) override;

    // Answers with what the store held when the fetch started.
    void answer(qsizetype index = 0)
    {
        const Fetch fetch = pending.takeAt(index);
        if (fetch.context)
            fetch.done(fetch.snapshot);
    }
    void answerAll()
    {
        while (!pending.isEmpty())
            answer();
    }

    std::vector<StoreReminder> reminders;
    QList<Fetch> pending;
    QStringList added;
    bool available = true;
    bool hasDefaultList = true;
    bool savesFail = false;
    int reconnects = 0;
};
