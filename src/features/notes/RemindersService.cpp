/*
 * Keeps the list of open reminders that the card shows, fed by asynchronous fetches from the
 * reminder store. refresh() updates the access. When the store is not granted, it empties the list
 * and asks the store to reconnect. Otherwise it starts watching the store's changes and fetches
 * the incomplete reminders, publishing an answer only if it is newer than the one shown. publish()
 * turns store reminders into items due before tomorrow's start, followed by undated ones.
 * Completing and adding go through the store, and a failed save plays the bell.
 */
#include "features/notes/RemindersService.h"

#include "core/Clock.h"
#include "core/ShownText.h"
#include "platform/ReminderStorePort.h"
#include "platform/SoundPort.h"

#include <algorithm>

namespace {

RemindersService::Access accessOf(const ReminderStorePort &store)
{
    // Only Granted and Unavailable come from here: the store either answers or it does not.
    return store.isAvailable() ? RemindersService::Access::Granted : RemindersService::Access::Unavailable;
}

}

RemindersService::RemindersService(ReminderStorePort &store, Clock &clock, SoundPort &sound, QObject *parent)
    : QObject(parent), m_store(store), m_clock(clock), m_sound(sound), m_access(accessOf(store))
{
    // The store appearing or going away re-runs refresh, which then either fetches or empties the
    // list and reconnects.
    connect(&store, &ReminderStorePort::availabilityChanged, this, &RemindersService::refresh);
}

QColor RemindersService::defaultListColor()
{
    return QColor::fromRgbF(0.6f, 0.6f, 0.6f);
}

ReminderItem RemindersService::reminderItem(const StoreReminder &reminder)
{
    // Shown on one elided line; completing goes by the id, so the task keeps its whole title.
    return {reminder.id, ShownText::oneLine(reminder.title), reminder.due,
        reminder.listColor.value_or(defaultListColor())};
}

// Dated items at or past the cutoff are dropped and undated ones are all kept. For example, 18
// dated and 5 undated give the 18 sorted dated items and then the first 2 undated ones.
QList<ReminderItem> RemindersService::todaysReminders(
    const QList<ReminderItem> &items, const QDateTime &cutoff)
{
    QList<ReminderItem> dated;
    QList<ReminderItem> undated;
    for (const ReminderItem &item : items) {
        if (!item.dueDate)
            undated << item;
        else if (*item.dueDate < cutoff)
            dated << item;
    }
    // The stable sort keeps the store's order among reminders due at the same moment.
    std::stable_sort(dated.begin(), dated.end(),
        [](const ReminderItem &a, const ReminderItem &b) { return *a.dueDate < *b.dueDate; });
    dated << undated;
    if (dated.size() > maxItems)
        dated.resize(maxItems);
    return dated;
}

void RemindersService::refresh()
{
    updateAccess();
    const quint64 generation = ++m_started;
    // Marking this generation as shown drops every fetch still in flight, so an old answer cannot
    // refill the emptied list.
    if (m_access != Access::Granted) {
        m_shown = generation;
        setItems({});
        m_store.reconnect();
        return;
    }
    startObservingChanges();
    m_store.fetchIncomplete(this, [this, generation](std::optional<std::vector<StoreReminder>> reminders) {
        // A failed fetch (nullopt) leaves the list as it is. For example, with fetches 3 and 4 in
        // flight, if 4 answers first, m_shown becomes 4 and the later answer from 3 is dropped.
        if (!reminders || generation <= m_shown)
            return;
        m_shown = generation;
        publish(*reminders);
    });
}

void RemindersService::requestAccess()
{
    refresh();
}

void RemindersService::publish(const std::vector<StoreReminder> &reminders)
{
    QList<ReminderItem> items;
    items.reserve(qsizetype(reminders.size()));
    for (const StoreReminder &reminder : reminders)
        items << reminderItem(reminder);
    // The cutoff is the start of tomorrow in local time, so everything due today at any hour
    // passes, along with anything overdue.
    const QDate today = m_clock.now().toLocalTime().date();
    setItems(todaysReminders(items, today.addDays(1).startOfDay()));
}

void RemindersService::complete(const ReminderItem &item)
{
    // The id is copied because the item reference may not outlive the asynchronous save.
    const QString id = item.id;
    m_store.complete(id, this, [this, id](ReminderStorePort::SaveResult result) {
        // A NotFound answer changes nothing and plays no bell; any other answer that is not Saved
        // plays it.
        if (result == ReminderStorePort::SaveResult::NotFound)
            return;
        if (result != ReminderStorePort::SaveResult::Saved) {
            beep();
            return;
        }
        // A fetch that started before the save still holds the reminder.
        m_shown = m_started;
        // Removing the item locally shows the tick at once, without waiting for a new fetch.
        QList<ReminderItem> items = m_items;
        items.removeIf([&id](const ReminderItem &each) { return each.id == id; });
        setItems(items);
    });
}

void RemindersService::add(const QString &title)
{
    const QString trimmed = title.trimmed();
    // A blank title adds nothing. The list is not updated here; the store's changed signal, once
    // observed, refreshes it.
    if (trimmed.isEmpty())
        return;
    m_store.add(trimmed, this, [this](ReminderStorePort::SaveResult result) {
        if (result == ReminderStorePort::SaveResult::Failed)
            beep();
    });
}

void RemindersService::startObservingChanges()
{
    // Connected once, on the first granted refresh; connecting on every refresh would run refresh
    // several times per change.
    if (m_observing)
        return;
    m_observing = true;
    connect(&m_store, &ReminderStorePort::changed, this, &RemindersService::refresh);
}

void RemindersService::updateAccess()
{
    const Access access = accessOf(m_store);
    if (access == m_access)
        return;
    m_access = access;
    Q_EMIT accessChanged();
}

void RemindersService::setItems(QList<ReminderItem> items)
{
    // Equal lists emit nothing, so a refresh that finds the same reminders does not rebuild the
    // card's rows.
    if (items == m_items)
        return;
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

void RemindersService::beep()
{
    m_sound.play(QStringLiteral("bell"), 1.0);
}
