#pragma once

#include "platform/CalendarStorePort.h"

#include <QList>
#include <QPointer>

// Calendar events in memory. Fetches are answered when the test says so
// (answerAll, or answer one by index), so overlapping fetches can come back
// in any order.
class FakeCalendarStore final : public CalendarStorePort {
    Q_OBJECT
public:
    struct Fetch {
        QDateTime from;
        QDateTime to;
        QPointer<QObject> context;
        std::function<void(std::optional<StoreEvents>)> done;
    };

    bool isAvailable() const override { return available; }
    void reconnect() override { ++reconnects; }
    void fetchEvents(const QDateTime &from, const QDateTime &to, QObject *context,
        std::function<void(std::optional<StoreEvents>)> done) override;

    // Answers the fetch at `index` with the events overlapping its window
    // (or with a failure), and forgets it.
    void answer(qsizetype index, bool fails = false);
    void answerAll();
    void setAvailable(bool isAvailable);

    std::vector<StoreEvent> events;
    // False: `events` are what the calendars that answered hold, and some did not.
    bool complete = true;
    QList<Fetch> pending;
    bool available = true;
    int reconnects = 0;
};
