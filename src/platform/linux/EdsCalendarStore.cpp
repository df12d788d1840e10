/*
 * Reads the events of every connected calendar in a time window and hands them, once, to one
 * callback. fetchEvents starts one time-range query for each client, each carried by a
 * CalendarCall that shares one EventFetch. eventListReady looks for repeating events and, if it
 * finds any, asks that calendar again by UID; occurrencesReady merges the two answers. finish
 * passes the components to the call's EdsEventReader and stores the events in that calendar's own
 * slot, so the answer keeps the clients' order whatever order they reply in.
 */
#include <libecal/libecal.h>

#include "platform/linux/EdsCalendarStore.h"
#include "platform/linux/EdsEventReader.h"
#include "platform/linux/LoggedGError.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace {

// One fetch over every calendar; answers once the last calendar did, with
// what the calendars that answered hold.
struct EventFetch {
    QPointer<QObject> context;
    std::function<void(std::optional<StoreEvents>)> done;
    std::vector<std::vector<StoreEvent>> perCalendar;
    // Calls still to settle, plus one that fetchEvents settles itself after starting them all, so
    // zero calendars still get an answer.
    int pending = 0;
    int failures = 0;
    bool unavailable = false;

    void fail()
    {
        ++failures;
        settle();
    }

    void settle()
    {
        // If the context is gone by the time the last call settles, done is never called.
        if (--pending > 0 || !context)
            return;
        // An unavailable store, or a failure in every calendar, gives no answer at all. With three
        // calendars and one failure, the events of the other two are returned and the flag after
        // them is false.
        if (unavailable || (failures > 0 && size_t(failures) == perCalendar.size())) {
            done(std::nullopt);
            return;
        }
        StoreEvents answer {{}, failures == 0};
        for (std::vector<StoreEvent> &part : perCalendar)
            answer.events.insert(answer.events.end(), part.begin(), part.end());
        done(std::move(answer));
    }
};

// Travels through GLib's user data as a raw pointer, and each callback takes it back into a
// unique_ptr, so it is freed when the last callback finishes. It holds its own reference on the
// cancellable.
struct CalendarCall {
    ~CalendarCall()
    {
        g_slist_free_full(firstPass, g_object_unref);
        g_object_unref(cancellable);
    }

    std::shared_ptr<EventFetch> fetch;
    // Slot in perCalendar, which keeps the answer in client order.
    size_t index;
    GCancellable *cancellable;
    EdsEventReader reader;
    // The time-range answer, while the repeating events are asked again.
    GSList *firstPass = nullptr;
    QSet<QByteArray> repeating;
};

bool repeats(ICalComponent *component)
{
    for (ICalPropertyKind kind : {I_CAL_RRULE_PROPERTY, I_CAL_RDATE_PROPERTY}) {
        ICalProperty *rule = i_cal_component_get_first_property(component, kind);
        if (rule) {
            g_object_unref(rule);
            return true;
        }
    }
    return false;
}

QByteArray quoted(const QByteArray &text)
{
    QByteArray escaped = text;
    // Backslashes go first; escaping quotes first would double the backslash each quote gains.
    // a"b\c becomes "a\"b\\c".
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

// The backend's time-range search misses occurrences changed on their own
// until it restarts; asking by UID finds every part of a repeating event.
QByteArray byUid(const QSet<QByteArray> &uids)
{
    // With UIDs a and b this builds (or (uid? "a") (uid? "b")). It is called only with a non-empty
    // set.
    QByteArray query = "(or";
    for (const QByteArray &uid : uids)
        query += " (uid? " + quoted(uid) + ')';
    return query + ')';
}

void finish(std::unique_ptr<CalendarCall> call, GSList *components)
{
    // An answer that arrives after the clients were dropped counts as a failure, not as an empty
    // calendar.
    if (g_cancellable_is_cancelled(call->cancellable)) {
        call->fetch->fail();
        return;
    }
    call->fetch->perCalendar[call->index] = call->reader.read(components);
    call->fetch->settle();
}

void occurrencesReady(GObject *client, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<CalendarCall> call(static_cast<CalendarCall *>(data));
    GSList *parts = nullptr;
    if (!e_cal_client_get_object_list_finish(
            E_CAL_CLIENT(client), result, &parts, LoggedGError("Reading a calendar's repeating events"))) {
        call->fetch->fail();
        return;
    }
    // The UID answer holds every part of the repeating events, so first-pass components with those
    // UIDs are left out to avoid duplicates. merged only borrows components from both lists.
    GSList *merged = g_slist_copy(parts);
    for (GSList *item = call->firstPass; item; item = item->next) {
        auto *component = static_cast<ICalComponent *>(item->data);
        if (!call->repeating.contains(i_cal_component_get_uid(component)))
            merged = g_slist_prepend(merged, component);
    }
    // finish destroys call, and with it firstPass, only after reading; g_slist_free then frees
    // merged's nodes without touching their data.
    finish(std::move(call), merged);
    g_slist_free(merged);
    g_slist_free_full(parts, g_object_unref);
}

void eventListReady(GObject *client, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<CalendarCall> call(static_cast<CalendarCall *>(data));
    GSList *components = nullptr;
    if (!e_cal_client_get_object_list_finish(
            E_CAL_CLIENT(client), result, &components, LoggedGError("Reading a calendar's events"))) {
        call->fetch->fail();
        return;
    }
    for (GSList *item = components; item; item = item->next) {
        auto *component = static_cast<ICalComponent *>(item->data);
        if (repeats(component))
            call->repeating.insert(i_cal_component_get_uid(component));
    }
    // If nothing repeats, or the clients were dropped, the first answer is final; finish reports
    // the dropped case as a failure.
    if (call->repeating.isEmpty() || g_cancellable_is_cancelled(call->cancellable)) {
        finish(std::move(call), components);
        g_slist_free_full(components, g_object_unref);
        return;
    }
    // From here the call owns the first answer, and its destructor frees it.
    call->firstPass = components;
    const QByteArray query = byUid(call->repeating);
    // Read before the call: argument evaluation order is unspecified, and call is null once
    // released.
    GCancellable *cancellable = call->cancellable;
    e_cal_client_get_object_list(
        E_CAL_CLIENT(client), query.constData(), cancellable, occurrencesReady, call.release());
}

QByteArray isoTime(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

}

EdsCalendarStore::EdsCalendarStore(QObject *parent)
    : CalendarStorePort(parent), m_clients(EdsClients::Kind::Events)
{
    connect(&m_clients, &EdsClients::availabilityChanged, this, &CalendarStorePort::availabilityChanged);
    connect(&m_clients, &EdsClients::changed, this, &CalendarStorePort::changed);
}

void EdsCalendarStore::fetchEvents(const QDateTime &from, const QDateTime &to, QObject *context,
    std::function<void(std::optional<StoreEvents>)> done)
{
    const QList<EdsClients::Client> &clients = m_clients.clients();
    auto fetch = std::make_shared<EventFetch>();
    fetch->context = context;
    fetch->done = std::move(done);
    fetch->perCalendar.resize(size_t(clients.size()));
    fetch->pending = int(clients.size()) + 1;
    fetch->unavailable = !m_clients.isAvailable();
    const QByteArray query
        = "(occur-in-time-range? (make-time \"" + isoTime(from) + "\") (make-time \"" + isoTime(to) + "\"))";
    for (qsizetype i = 0; i < clients.size(); ++i) {
        const EdsClients::Client &client = clients[i];
        GCancellable *cancellable = m_clients.cancellable();
        // The call's own reference keeps the cancellable alive after EdsClients drops its
        // reference.
        auto *call = new CalendarCall {fetch, size_t(i), G_CANCELLABLE(g_object_ref(cancellable)),
            EdsEventReader(client.client, client.sourceUid, client.color, from, to), nullptr, {}};
        e_cal_client_get_object_list(client.client, query.constData(), cancellable, eventListReady, call);
    }
    // Answers at once when there is no calendar to ask.
    fetch->settle();
}
