#pragma once

#include "features/notes/ReminderItem.h"
#include "platform/StoreReminder.h"

#include <QList>
#include <QObject>
#include <vector>

class Clock;
class ReminderStorePort;
class SoundPort;

// The open reminders due by the end of today, overdue ones included, then
// those without a due date, at most 20; completes and adds reminders.
class RemindersService : public QObject {
    Q_OBJECT
public:
    // Linux has no consent prompt: the store answers (granted) or does not
    // (unavailable). The other two states exist for the card's sake.
    enum class Access { NotDetermined, Granted, Denied, Unavailable };
    Q_ENUM(Access)

    static constexpr qsizetype maxItems = 20;

    RemindersService(ReminderStorePort &store, Clock &clock, SoundPort &sound, QObject *parent = nullptr);

    Access access() const { return m_access; }
    const QList<ReminderItem> &items() const { return m_items; }

    // Re-reads the access and the list; an unavailable store is asked to
    // reconnect, and its coming back refreshes again.
    void refresh();
    void requestAccess();
    void complete(const ReminderItem &item);
    void add(const QString &title);

    // Dated items before `cutoff` by due date (stable), then undated ones in
    // the store's order, cut to maxItems.
    static QList<ReminderItem> todaysReminders(const QList<ReminderItem> &items, const QDateTime &cutoff);
    static ReminderItem reminderItem(const StoreReminder &reminder);
    static QColor defaultListColor();

Q_SIGNALS:
    void accessChanged();
    void itemsChanged();

private:
    void startObservingChanges();
    void updateAccess();
    void publish(const std::vector<StoreReminder> &reminders);
    void setItems(QList<ReminderItem> items);
    void beep();

    ReminderStorePort &m_store;
    Clock &m_clock;
    SoundPort &m_sound;
    Access m_access;
    QList<ReminderItem> m_items;
    bool m_observing = false;
    // Fetches are numbered: an answer older than what is shown, or than a
    // completion made since the fetch started, is dropped.
    quint64 m_started = 0;
    quint64 m_shown = 0;
};
