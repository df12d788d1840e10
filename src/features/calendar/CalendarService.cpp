/*
 * Keeps today's events and the upcoming meeting, both read from the calendar store. refresh
 * fetches the local day, and refreshUpcomingMeeting fetches from two minutes back to a day ahead.
 * Every fetch carries a generation number, so a stale answer is dropped. The meeting is then shown
 * at once or left to the reminder task, and a failed or partial fetch is tried again later. The
 * store's availability and change signals run both refreshes again.
 */
#include "features/calendar/CalendarService.h"

#include "core/Clock.h"
#include "features/calendar/CalendarSelection.h"
#include "platform/CalendarStorePort.h"

#include <QLocale>

namespace {

CalendarService::Access accessOf(const CalendarStorePort &store)
{
    // Only Granted and Unavailable come from the store; nothing here ever sets NotDetermined or
    // Denied.
    return store.isAvailable() ? CalendarService::Access::Granted : CalendarService::Access::Unavailable;
}

}

bool CalendarService::Generations::accept(quint64 generation)
{
    // Example: fetches 2 and 3 are in flight and 3 answers first; when 2 arrives it is refused,
    // since 2 <= 3.
    if (generation <= published)
        return false;
    published = generation;
    return true;
}

CalendarService::CalendarService(CalendarStorePort &store, Clock &clock, QObject *parent)
    : QObject(parent), m_store(store), m_clock(clock), m_access(accessOf(store)), m_reminderTask(clock, this),
      m_meetingRetry(clock, this)
{
    // The store coming or going is Linux's change of authorization.
    connect(&store, &CalendarStorePort::availabilityChanged, this, &CalendarService::storeChanged);
}

QString CalendarService::eventIdentity(const QString &itemId, const QDateTime &start)
{
    // The shortest exact digits plus ".0" for whole seconds: a start at 1700000000000 ms gives
    // "<itemId>-1700000000.0", and one at 1700000000500 ms gives "<itemId>-1700000000.5".
    QString seconds
        = QString::number(double(start.toMSecsSinceEpoch()) / 1000.0, 'f', QLocale::FloatingPointShortest);
    if (!seconds.contains(u'.'))
        seconds += QStringLiteral(".0");
    return itemId + u'-' + seconds;
}

QColor CalendarService::defaultColor()
{
    return QColor(10, 132, 255);
}

void CalendarService::refreshAccessIfAuthorized()
{
    if (!m_store.isAvailable())
        return;
    if (m_access != Access::Granted) {
        m_access = Access::Granted;
        Q_EMIT accessChanged();
    }
    startObservingChanges();
    refreshUpcomingMeeting();
}

void CalendarService::requestAccess()
{
    // refresh asks an unavailable store to reconnect; the second call then acts only if the store
    // is available.
    refresh();
    refreshAccessIfAuthorized();
}

void CalendarService::refresh()
{
    updateAccess();
    // A generation is taken and accepted even when no fetch is made, so any older answer still in
    // flight is refused.
    const quint64 generation = m_eventFetches.next();
    if (m_access != Access::Granted) {
        m_eventFetches.accept(generation);
        setUpcomingEvents({});
        m_store.reconnect();
        return;
    }
    startObservingChanges();
    const QDateTime now = m_clock.now();
    const auto [from, to] = CalendarSelection::today(now);
    // `now` is captured when the fetch starts, and the answer is filtered against that time.
    m_store.fetchEvents(from, to, this, [this, generation, now](std::optional<StoreEvents> answer) {
        if (answer && m_eventFetches.accept(generation))
            publishEvents(answer->events, now);
    });
}

// The schedule in force stays until an answer replaces it: a failed fetch
// keeps it and is tried again, as is one that some calendar did not answer
// (the calendars that did are used meanwhile).
void CalendarService::refreshUpcomingMeeting()
{
    m_meetingRetry.cancel();
    const quint64 generation = m_meetingFetches.next();
    if (m_access != Access::Granted) {
        m_reminderTask.cancel();
        m_meetingFetches.accept(generation);
        setUpcomingMeeting(std::nullopt);
        return;
    }
    const QDateTime now = m_clock.now();
    const QDateTime from = now.addMSecs(qint64(-CalendarSelection::searchBefore * 1000));
    const QDateTime to = now.addMSecs(qint64(CalendarSelection::searchAfter * 1000));
    m_store.fetchEvents(from, to, this, [this, generation, now](std::optional<StoreEvents> answer) {
        // A partial answer is both retried and published, so the calendars that did answer show at
        // once; a missing answer is only retried.
        if (!answer || !answer->complete)
            m_meetingRetry.start(retryAfterFailure, [this] { refreshUpcomingMeeting(); });
        if (answer && m_meetingFetches.accept(generation))
            publishMeeting(answer->events, now);
    });
}

void CalendarService::startObservingChanges()
{
    if (m_observing)
        return;
    m_observing = true;
    // Connecting only once keeps one change from running the refreshes twice.
    connect(&m_store, &CalendarStorePort::changed, this, &CalendarService::storeChanged);
}

void CalendarService::storeChanged()
{
    refresh();
    refreshUpcomingMeeting();
}

void CalendarService::updateAccess()
{
    const Access access = accessOf(m_store);
    if (access == m_access)
        return;
    m_access = access;
    Q_EMIT accessChanged();
}

void CalendarService::publishEvents(const std::vector<StoreEvent> &events, const QDateTime &now)
{
    setUpcomingEvents(CalendarSelection::todaysEvents(events, now));
}

void CalendarService::publishMeeting(const std::vector<StoreEvent> &events, const QDateTime &now)
{
    m_reminderTask.cancel();
    const std::optional<UpcomingMeeting> meeting = CalendarSelection::nextMeeting(events, now);
    if (!meeting) {
        setUpcomingMeeting(std::nullopt);
        return;
    }
    const QDateTime showTime = meeting->start.addSecs(-qint64(CalendarSelection::meetingShownBefore));
    // Example: for a meeting at 10:00, a fetch at 9:57 shows it now, since its show time of 9:55
    // has passed; a fetch at 9:50 hides it and the reminder task shows it at 9:55.
    setUpcomingMeeting(now >= showTime ? meeting : std::nullopt);
    scheduleMeeting(*meeting, now);
}

// The reminder task: shows the meeting at its show time when that is still
// ahead, then hides it at expiry and looks for the next one.
void CalendarService::scheduleMeeting(const UpcomingMeeting &meeting, const QDateTime &now)
{
    const QDateTime showTime = meeting.start.addSecs(-qint64(CalendarSelection::meetingShownBefore));
    if (now < showTime) {
        // The wait is timed from the clock's current time, not from the fetch's older `now`.
        // Passing showTime as `now` lets the second pass take the expiry branch.
        m_reminderTask.start(double(m_clock.now().msecsTo(showTime)) / 1000.0, [this, meeting, showTime] {
            setUpcomingMeeting(meeting);
            scheduleMeeting(meeting, showTime);
        });
        return;
    }
    const QDateTime expiry = meeting.start.addSecs(qint64(CalendarSelection::meetingHiddenAfter));
    const double wait = double(m_clock.now().msecsTo(expiry)) / 1000.0;
    // An expiry already past gives a wait of zero, so the meeting is hidden at once.
    m_reminderTask.start(std::max(0.0, wait), [this] { hideExpiredMeeting(); });
}

void CalendarService::hideExpiredMeeting()
{
    setUpcomingMeeting(std::nullopt);
    // The fresh fetch finds the next meeting and starts the reminder task again.
    refreshUpcomingMeeting();
}

void CalendarService::setUpcomingEvents(QList<CalendarEvent> events)
{
    const bool changed = events != m_upcomingEvents;
    m_upcomingEvents = std::move(events);
    if (changed)
        Q_EMIT upcomingEventsChanged();
}

void CalendarService::setUpcomingMeeting(std::optional<UpcomingMeeting> meeting)
{
    const bool changed = meeting != m_upcomingMeeting;
    m_upcomingMeeting = std::move(meeting);
    if (changed)
        Q_EMIT upcomingMeetingChanged();
}
