/*
 * Queues each calendar fetch with its window, context and callback until the test answers it.
 * Answering filters the in-memory events down to those overlapping that window.
 * availabilityChanged() is emitted only when the flag really flips.
 */
#include "fakes/FakeCalendarStore.h"

void FakeCalendarStore::fetchEvents(const QDateTime &from, const QDateTime &to, QObject *context,
    std::function<void(std::optional<StoreEvents>)> done)
{
    pending << Fetch {from, to, context, std::move(done)};
}

void FakeCalendarStore::answer(qsizetype index, bool fails)
{
    const Fetch fetch = pending.takeAt(index);
    // A fetch whose context object has been destroyed is dropped without calling back, because the
    // QPointer has become null.
    if (!fetch.context)
        return;
    if (fails) {
        fetch.done(std::nullopt);
        return;
    }
    StoreEvents matching {{}, complete};
    for (const StoreEvent &event : events) {
        // The overlap test is half-open, so an event that only touches the window is left out;
        // e.g. with a window of 10:00–11:00, an event from 9:00 to 10:00 fails `end > from`.
        if (event.start < fetch.to && event.end > fetch.from)
            matching.events.push_back(event);
    }
    fetch.done(matching);
}

void FakeCalendarStore::answerAll()
{
    while (!pending.isEmpty())
        answer(0);
}

void FakeCalendarStore::setAvailable(bool isAvailable)
{
    if (available == isAvailable)
        return;
    available = isAvailable;
    Q_EMIT availabilityChanged();
}
