#include "features/calendar/CalendarViewModel.h"

#include "core/Clock.h"
#include "platform/WorkspacePort.h"

namespace {

constexpr int listedWhenMore = 2;

// The locale's short clock time without seconds (and the separator before
// them): 9:05 AM, or 09:05. Read by hand: a regular expression here mapped
// the regex library on the island's first open.
QString hourAndMinute(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString kept;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const bool beforeSeconds = (format[i] == u':' || format[i] == u'.') && format.mid(i + 1, 1) == u"s";
        if (format[i] != u's' && !beforeSeconds)
            kept += format[i];
    }
    return kept.trimmed();
}

}

CalendarViewModel::CalendarViewModel(
    CalendarService &service, Clock &clock, WorkspacePort &workspace, const QLocale &locale, QObject *parent)
    : QObject(parent), m_service(service), m_clock(clock), m_workspace(workspace), m_locale(locale),
      m_timeFormat(hourAndMinute(locale))
{
    connect(&service, &CalendarService::accessChanged, this, &CalendarViewModel::serviceChanged);
    connect(&service, &CalendarService::upcomingEventsChanged, this, &CalendarViewModel::serviceChanged);
    updateRows();
}

void CalendarViewModel::setOnScreen(bool onScreen)
{
    m_onScreen = onScreen;
    m_rows.setShown(onScreen);
    if (m_onScreen && std::exchange(m_changedWhileHidden, false))
        Q_EMIT changed();
}

// A hidden card's rows are held and its state read again only once it shows.
void CalendarViewModel::serviceChanged()
{
    updateRows();
    if (m_onScreen)
        Q_EMIT changed();
    else
        m_changedWhileHidden = true;
}

CalendarViewModel::State CalendarViewModel::state() const
{
    switch (m_service.access()) {
    case CalendarService::Access::NotDetermined:
        return State::NotDetermined;
    case CalendarService::Access::Denied:
    case CalendarService::Access::Unavailable:
        return State::Off;
    case CalendarService::Access::Granted:
        break;
    }
    return m_service.upcomingEvents().isEmpty() ? State::AllClear : State::Events;
}

QList<CalendarEvent> CalendarViewModel::visibleEvents() const
{
    const QList<CalendarEvent> &events = m_service.upcomingEvents();
    return events.size() <= listedWhenMore ? events : events.first(listedWhenMore);
}

int CalendarViewModel::hiddenCount() const
{
    const qsizetype count = m_service.upcomingEvents().size();
    return count > listedWhenMore ? int(count - listedWhenMore) : 0;
}

// The time lines are worked out anew, so a row whose event started changes in place.
void CalendarViewModel::updateRows()
{
    const QDateTime now = m_clock.now();
    QList<CalendarCardRow> rows;
    for (const CalendarEvent &event : visibleEvents())
        rows.append({event.id, event.title, timeText(event, now), event.color, event.joinUrl});
    m_rows.update(rows);
}

QString CalendarViewModel::timeText(const CalendarEvent &event, const QDateTime &now) const
{
    if (event.isAllDay)
        return tr("All day");
    if (event.startDate <= now)
        return tr("Now · until %1").arg(clockTime(event.endDate));
    return clockTime(event.startDate) + QStringLiteral(" – ") + clockTime(event.endDate);
}

QString CalendarViewModel::clockTime(const QDateTime &time) const
{
    return m_locale.toString(time.toLocalTime().time(), m_timeFormat);
}

void CalendarViewModel::refresh()
{
    m_service.refresh();
    updateRows();
    Q_EMIT changed();
}

void CalendarViewModel::requestAccess()
{
    m_service.requestAccess();
}

void CalendarViewModel::join(const QUrl &url)
{
    // Join links are only ever https addresses found by the scanner.
    if (url.scheme() == QLatin1String("https"))
        m_workspace.openUrl(url);
}
