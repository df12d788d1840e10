/*
 * Adapts RemindersService to the reminders card. It maps the service's access to three states and
 * turns each item into a row, with a due text formatted for the locale and an overdue flag. Taps
 * from the card are forwarded to the service. Rows are rebuilt whenever the service's items
 * change, and hasRowsChanged fires only when the row count changes between zero and more than
 * zero.
 */
#include "features/notes/RemindersViewModel.h"

#include "core/Clock.h"
#include "shared/ClockFormat.h"

RemindersViewModel::RemindersViewModel(
    RemindersService &service, Clock &clock, const QLocale &locale, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock), m_locale(locale)
{
    connect(&service, &RemindersService::accessChanged, this, &RemindersViewModel::stateChanged);
    connect(&service, &RemindersService::itemsChanged, this, &RemindersViewModel::updateRows);
    // Fills the rows from whatever the service already holds.
    updateRows();
}

RemindersViewModel::State RemindersViewModel::state() const
{
    // Denied and Unavailable both show as Off.
    switch (m_service.access()) {
    case RemindersService::Access::NotDetermined:
        return State::NotDetermined;
    case RemindersService::Access::Denied:
    case RemindersService::Access::Unavailable:
        return State::Off;
    case RemindersService::Access::Granted:
        break;
    }
    return State::Granted;
}

void RemindersViewModel::setOnScreen(bool onScreen)
{
    const bool had = hasRows();
    // Showing may apply a list that was held back while hidden, so the row count can change here.
    m_rows.setShown(onScreen);
    if (hasRows() != had)
        Q_EMIT hasRowsChanged();
}

void RemindersViewModel::updateRows()
{
    const bool had = hasRows();
    const QDateTime now = m_clock.now();
    QList<ReminderRowsModel::Row> rows;
    for (const ReminderItem &item : m_service.items())
        rows.append({item.id, item.title, dueText(item, now), isOverdue(item, now), item.listColor});
    m_rows.update(rows);
    if (hasRows() != had)
        Q_EMIT hasRowsChanged();
}

void RemindersViewModel::setNewReminderTitle(const QString &title)
{
    if (title == m_newReminderTitle)
        return;
    m_newReminderTitle = title;
    Q_EMIT newReminderTitleChanged();
}

bool RemindersViewModel::isOverdue(const ReminderItem &item, const QDateTime &now)
{
    // Overdue means due before today's local midnight. A reminder due at 09:00 today is not
    // overdue at 15:00, but one due yesterday at 23:00 is.
    return item.dueDate && *item.dueDate < now.toLocalTime().date().startOfDay();
}

QString RemindersViewModel::dueText(const ReminderItem &item, const QDateTime &now) const
{
    if (!item.dueDate)
        return {};
    const QDateTime due = item.dueDate->toLocalTime();
    return isOverdue(item, now) ? ClockFormat::dayAndMonth(due, m_locale) : ClockFormat::time(due, m_locale);
}

void RemindersViewModel::refresh()
{
    m_service.refresh();
    // Rows are rebuilt at once so due texts and overdue flags follow the current time, even when
    // the service's list is unchanged and emits nothing.
    updateRows();
}

void RemindersViewModel::requestAccess()
{
    m_service.requestAccess();
}

void RemindersViewModel::complete(const QString &id)
{
    // An id not in the service's list does nothing.
    for (const ReminderItem &item : m_service.items()) {
        if (item.id == id) {
            m_service.complete(item);
            return;
        }
    }
}

void RemindersViewModel::addReminder()
{
    m_service.add(m_newReminderTitle);
    setNewReminderTitle(QString());
}
