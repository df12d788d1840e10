#pragma once

#include "platform/StoreEvent.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

// What one fetch found: the occurrences from every calendar that answered;
// not `complete` when some calendar did not.
struct StoreEvents {
    std::vector<StoreEvent> events;
    bool complete = true;
};

// The calendars of the desktop's calendar store. There is no consent prompt:
// the store is either reachable or not.
class CalendarStorePort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // While unavailable, tries to reach the store again; availabilityChanged
    // tells the outcome.
    virtual void reconnect() = 0;
    // The occurrences overlapping [from, to) of every enabled calendar, in a
    // stable order; `done` runs once on the main thread unless `context` is
    // gone, with nothing when no calendar answered.
    virtual void fetchEvents(const QDateTime &from, const QDateTime &to, QObject *context,
        std::function<void(std::optional<StoreEvents>)> done)
        = 0;

Q_SIGNALS:
    void availabilityChanged();
    // Something in the calendars changed.
    void changed();
};
