/*
 * Serves reminders from task lists through libecal's asynchronous calls, where each step ends in a
 * GLib callback that takes ownership of a heap-allocated call record passed as its user data.
 * Fetching starts one object-list query per list, all sharing one TaskFetch that counts
 * outstanding replies and hands the sorted result over when the last one settles. Completing first
 * reads the task, marks it complete on a worker thread through a GTask, then writes it back.
 * Adding builds a new VTODO and creates it in the default list. Every call record holds its own
 * reference on the cancellable it was started with and releases it when the record is done.
 */
#include <libecal/libecal.h>

#include "platform/linux/EdsReminderStore.h"
#include "platform/linux/EdsTime.h"
#include "platform/linux/LoggedGError.h"

#include "LayerLog.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace {

using SaveResult = ReminderStorePort::SaveResult;

QString taskText(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

struct Task {
    StoreReminder reminder;
    qint64 created = 0;
};

// The id is the list's source UID, a colon, then the component's UID, which complete() splits
// again at the first colon: list "a" and task UID "b:c" give "a:b:c", which splits back into "a"
// and "b:c". A due time with no TZID, or one that resolves to no zone, is read in the local zone.
Task taskOf(ICalComponent *component, const EdsClients::Client &list)
{
    Task task;
    const QString uid = taskText(i_cal_component_get_uid(component));
    task.reminder.id = list.sourceUid + u':' + uid;
    task.reminder.title = taskText(i_cal_component_get_summary(component));
    task.reminder.listColor = list.color;
    ICalTime *due = i_cal_component_get_due(component);
    const char *tzid = due ? i_cal_time_get_tzid(due) : nullptr;
    ICalTimezone *zone = EdsTime::zone(tzid, list.client);
    task.reminder.due = EdsTime::toDateTime(due, zone ? zone : EdsTime::localZone());
    // The due time and the CREATED values below are released here once their values have been
    // copied into Qt types.
    g_clear_object(&due);
    ICalProperty *created = i_cal_component_get_first_property(component, I_CAL_CREATED_PROPERTY);
    if (created) {
        ICalTime *time = i_cal_property_get_created(created);
        // A CREATED value that cannot be read counts as 0, the same as having no CREATED property,
        // so such tasks sort ahead of dated ones in their list.
        task.created = EdsTime::toDateTime(time, i_cal_timezone_get_utc_timezone())
                           .value_or(QDateTime::fromSecsSinceEpoch(0))
                           .toSecsSinceEpoch();
        g_clear_object(&time);
        g_object_unref(created);
    }
    return task;
}

// Shared by every list query of one fetch. Each list fills its own slot in perList, so the result
// stays grouped in the order of the lists whatever order the replies arrive in.
struct TaskFetch {
    QPointer<QObject> context;
    std::function<void(std::optional<std::vector<StoreReminder>>)> done;
    std::vector<std::vector<Task>> perList;
    // One more than the number of queries. fetchIncomplete drops the extra count after starting
    // them all, so with zero lists settle still answers, and with an empty result.
    int pending = 0;
    // Any failed or cancelled list sets this, and so does an unavailable store before any query
    // starts; one failure turns the whole answer into nullopt.
    bool failed = false;

    void settle()
    {
        // Only the last settle gets past this check, and nothing is answered once context no
        // longer points to a live object.
        if (--pending > 0 || !context)
            return;
        if (failed) {
            done(std::nullopt);
            return;
        }
        std::vector<StoreReminder> reminders;
        for (std::vector<Task> &list : perList) {
            // Within a list, tasks go by creation second, then by id: two tasks created in the
            // same second with ids "s:b" and "s:a" come out as "s:a", then "s:b".
            std::stable_sort(list.begin(), list.end(), [](const Task &a, const Task &b) {
                return a.created != b.created ? a.created < b.created : a.reminder.id < b.reminder.id;
            });
            for (const Task &task : list)
                reminders.push_back(task.reminder);
        }
        done(std::move(reminders));
    }
};

// One query's record: the fetch and slot it fills, the list it reads, and its own reference on the
// cancellable.
struct ListCall {
    std::shared_ptr<TaskFetch> fetch;
    size_t index;
    GCancellable *cancellable;
    EdsClients::Client list;
};

void taskListReady(GObject *client, GAsyncResult *result, gpointer data)
{
    // Holding the record in a unique_ptr frees it on every path out of the callback.
    const std::unique_ptr<ListCall> call(static_cast<ListCall *>(data));
    GSList *components = nullptr;
    const bool ok = e_cal_client_get_object_list_finish(
        E_CAL_CLIENT(client), result, &components, LoggedGError("Reading a task list"));
    // A cancelled fetch counts as failed even when the reply arrived, so no partial list is handed
    // out.
    if (ok && !g_cancellable_is_cancelled(call->cancellable)) {
        for (GSList *item = components; item; item = item->next) {
            auto *component = static_cast<ICalComponent *>(item->data);
            // Changed occurrences of a repeating task stand for the task itself.
            ICalTime *rid = i_cal_component_get_recurrenceid(component);
            // A null RECURRENCE-ID marks the master component, and only masters become reminders.
            const bool isOccurrence = rid && !i_cal_time_is_null_time(rid);
            g_clear_object(&rid);
            if (!isOccurrence)
                call->fetch->perList[call->index].push_back(taskOf(component, call->list));
        }
    } else {
        call->fetch->failed = true;
    }
    // The components are freed only after taskOf has copied what it needs from them.
    g_slist_free_full(components, g_object_unref);
    g_object_unref(call->cancellable);
    // Settling comes last, after this record's cancellable reference has been dropped.
    call->fetch->settle();
}

// A save in flight: answers its caller once, unless the caller is gone.
struct SaveCall {
    QPointer<QObject> context;
    ReminderStorePort::SaveDone done;
    GCancellable *cancellable;

    // The record owns one reference on its cancellable, dropped in whichever callback deletes it
    // at the end of the chain.
    ~SaveCall() { g_object_unref(cancellable); }
    void answer(SaveResult result) const
    {
        if (context)
            done(result);
    }
};

// Ends the complete() chain once the completed task has been written back.
void saved(GObject *client, GAsyncResult *result, gpointer data)
{
    const std::unique_ptr<SaveCall> call(static_cast<SaveCall *>(data));
    const bool ok
        = e_cal_client_modify_object_finish(E_CAL_CLIENT(client), result, LoggedGError("Saving a reminder"));
    call->answer(ok ? SaveResult::Saved : SaveResult::Failed);
}

// Ends add(); the UID the store reports for the new object is not asked for.
void created(GObject *client, GAsyncResult *result, gpointer data)
{
    const std::unique_ptr<SaveCall> call(static_cast<SaveCall *>(data));
    const bool ok = e_cal_client_create_object_finish(
        E_CAL_CLIENT(client), result, nullptr, LoggedGError("Adding a reminder"));
    call->answer(ok ? SaveResult::Saved : SaveResult::Failed);
}

// libecal's own rule: a repeating task moves to its next occurrence, any
// other is marked done. It may ask the store for time zones, so it runs on a
// worker thread, never on the main one.
void completeInThread(GTask *work, gpointer client, gpointer data, GCancellable *cancellable)
{
    GError *error = nullptr;
    // The component is changed in place. The GTask's task data keeps it alive for markedComplete
    // to write back.
    if (e_cal_util_mark_task_complete_sync(
            static_cast<ICalComponent *>(data), time_t(-1), E_CAL_CLIENT(client), cancellable, &error))
        g_task_return_boolean(work, TRUE);
    else
        g_task_return_error(work, error);
}

void markedComplete(GObject *client, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<SaveCall> call(static_cast<SaveCall *>(data));
    // A failed completion answers Failed. Otherwise the record passes to the modify call and is
    // released from the unique_ptr, so saved() becomes its owner.
    if (!g_task_propagate_boolean(G_TASK(result), nullptr)) {
        call->answer(SaveResult::Failed);
        return;
    }
    auto *task = static_cast<ICalComponent *>(g_task_get_task_data(G_TASK(result)));
    // Copied out first because the order in which the next call's arguments are evaluated is
    // unspecified, and call.release() could otherwise empty call before its cancellable is read.
    GCancellable *cancellable = call->cancellable;
    // E_CAL_OBJ_MOD_ALL writes the whole object, so for a repeating task the master that was moved
    // to its next occurrence is stored.
    e_cal_client_modify_object(E_CAL_CLIENT(client), task, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
        cancellable, saved, call.release());
}

void fetchedForCompletion(GObject *client, GAsyncResult *result, gpointer data)
{
    std::unique_ptr<SaveCall> call(static_cast<SaveCall *>(data));
    ICalComponent *task = nullptr;
    GError *error = nullptr;
    e_cal_client_get_object_finish(E_CAL_CLIENT(client), result, &task, &error);
    // A missing task answers NotFound and any other read failure answers Failed. Errors are logged
    // except not-found and cancellation.
    const bool missing = g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND);
    if (error && !missing && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        qCWarning(layerLog, "Reading a reminder to complete it failed: %s", error->message);
    g_clear_error(&error);
    if (!task) {
        call->answer(missing ? SaveResult::NotFound : SaveResult::Failed);
        return;
    }
    // An object with that UID that is not a VTODO is treated as not found.
    if (i_cal_component_isa(task) != I_CAL_VTODO_COMPONENT) {
        g_object_unref(task);
        call->answer(SaveResult::NotFound);
        return;
    }
    // Read before release for the same reason as in markedComplete.
    GCancellable *cancellable = call->cancellable;
    GTask *work = g_task_new(client, cancellable, markedComplete, call.release());
    // The GTask owns the component from here and unreferences it when it is finalized.
    g_task_set_task_data(work, task, g_object_unref);
    g_task_run_in_thread(work, completeInThread);
    g_object_unref(work);
}

}

EdsReminderStore::EdsReminderStore(QObject *parent)
    : ReminderStorePort(parent), m_clients(EdsClients::Kind::Tasks)
{
    // The clients' availability and change signals are passed on as the port's own.
    connect(&m_clients, &EdsClients::availabilityChanged, this, &ReminderStorePort::availabilityChanged);
    connect(&m_clients, &EdsClients::changed, this, &ReminderStorePort::changed);
}

void EdsReminderStore::fetchIncomplete(
    QObject *context, std::function<void(std::optional<std::vector<StoreReminder>>)> done)
{
    const QList<EdsClients::Client> &lists = m_clients.clients();
    auto fetch = std::make_shared<TaskFetch>();
    fetch->context = context;
    fetch->done = std::move(done);
    fetch->perList.resize(size_t(lists.size()));
    fetch->pending = int(lists.size()) + 1;
    // An unavailable store still starts a query per list, but the answer will be nullopt.
    fetch->failed = !m_clients.isAvailable();
    for (qsizetype i = 0; i < lists.size(); ++i) {
        GCancellable *cancellable = m_clients.cancellable();
        auto *call = new ListCall {fetch, size_t(i), G_CANCELLABLE(g_object_ref(cancellable)), lists[i]};
        e_cal_client_get_object_list(
            lists[i].client, "(not (is-completed?))", cancellable, taskListReady, call);
    }
    fetch->settle();
}

void EdsReminderStore::complete(const QString &id, QObject *context, SaveDone done)
{
    // The part before the first colon names the list, and the rest is the UID. An unknown list or
    // an empty UID answers NotFound at once, before any store call.
    const EdsClients::Client *list = m_clients.client(id.section(u':', 0, 0));
    const QByteArray uid = id.section(u':', 1).toUtf8();
    if (!list || uid.isEmpty()) {
        done(SaveResult::NotFound);
        return;
    }
    GCancellable *cancellable = m_clients.cancellable();
    auto *call = new SaveCall {context, std::move(done), G_CANCELLABLE(g_object_ref(cancellable))};
    // A null recurrence id asks for the master component.
    e_cal_client_get_object(list->client, uid.constData(), nullptr, cancellable, fetchedForCompletion, call);
}

void EdsReminderStore::add(const QString &title, QObject *context, SaveDone done)
{
    const EdsClients::Client *list = m_clients.client(m_clients.defaultSourceUid());
    // Without a default task list nothing is created, and NoDefaultList is answered at once.
    if (!list) {
        done(SaveResult::NoDefaultList);
        return;
    }
    ICalComponent *task = i_cal_component_new_vtodo();
    gchar *uid = e_util_generate_uid();
    i_cal_component_set_uid(task, uid);
    g_free(uid);
    i_cal_component_set_summary(task, title.toUtf8().constData());
    // DTSTAMP and CREATED get the same current UTC time. CREATED is what fetchIncomplete sorts by,
    // so a new task comes after the older ones in its list.
    ICalTime *now = i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone());
    i_cal_component_set_dtstamp(task, now);
    i_cal_component_take_property(task, i_cal_property_new_created(now));
    g_object_unref(now);
    GCancellable *cancellable = m_clients.cancellable();
    auto *call = new SaveCall {context, std::move(done), G_CANCELLABLE(g_object_ref(cancellable))};
    e_cal_client_create_object(list->client, task, E_CAL_OPERATION_FLAG_NONE, cancellable, created, call);
    g_object_unref(task);
}
