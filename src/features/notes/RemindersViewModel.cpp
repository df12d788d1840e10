#include "features/notes/RemindersViewModel.h"

#include "core/Clock.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The locale's short clock time without seconds: 3:00 PM, or 15:00.
QString hourAndMinute(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return format.remove(seconds).trimmed();
}

// Day and abbreviated month, in the order the locale writes dates.
QString dayAndMonth(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat).startsWith(u'M') ? QStringLiteral("MMM d")
                                                                    : QStringLiteral("d MMM");
}

}

RemindersViewModel::RemindersViewModel(
    RemindersService &service, Clock &clock, const QLocale &locale, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock), m_locale(locale),
      m_timeFormat(hourAndMinute(locale)), m_dayFormat(dayAndMonth(locale))
{
    connect(&service, &RemindersService::accessChanged, this, &RemindersViewModel::stateChanged);
    connect(&service, &RemindersService::itemsChanged, this, &RemindersViewModel::rowsChanged);
}

RemindersViewModel::State RemindersViewModel::state() const
{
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

QVariantList RemindersViewModel::rows() const
{
    const QDateTime now = m_clock.now();
    QVariantList rows;
    for (const ReminderItem &item : m_service.items()) {
        rows << QVariantMap {
            {QStringLiteral("id"), item.id},
            {QStringLiteral("title"), item.title},
            {QStringLiteral("dueText"), dueText(item, now)},
            {QStringLiteral("isOverdue"), isOverdue(item, now)},
            {QStringLiteral("color"), item.listColor},
        };
    }
    return rows;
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
    return item.dueDate && *item.dueDate < now.toLocalTime().date().startOfDay();
}

QString RemindersViewModel::dueText(const ReminderItem &item, const QDateTime &now) const
{
    if (!item.dueDate)
        return {};
    const QDateTime due = item.dueDate->toLocalTime();
    return isOverdue(item, now) ? m_locale.toString(due.date(), m_dayFormat)
                                : m_locale.toString(due.time(), m_timeFormat);
}

void RemindersViewModel::refresh()
{
    m_service.refresh();
    Q_EMIT rowsChanged();
}

void RemindersViewModel::requestAccess()
{
    m_service.requestAccess();
}

void RemindersViewModel::complete(const QString &id)
{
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
