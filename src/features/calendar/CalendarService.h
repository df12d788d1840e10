#pragma once

#include "core/DelayedAction.h"
#include "features/calendar/CalendarEvent.h"
#include "notch/UpcomingMeeting.h"
#include "platform/StoreEvent.h"

#include <QList>
#include <QObject>
#include <optional>
#include <vector>

class CalendarStorePort;
class Clock;

// Today's remaining events for the calendar card, and the one meeting shown
// beside the closed notch from five minutes before its start until two
// minutes after. Reads the calendar store; never writes to it.
class CalendarService : public QObject {
    Q_OBJECT
public:
    // Linux has no consent prompt: the store answers (granted) or does not
    // (unavailable). The other two states exist for the card's sake.
    enum class Access { NotDetermined, Granted, Denied, Unavailable };
    Q_ENUM(Access)

    CalendarService(CalendarStorePort &store, Clock &clock, QObject *parent = nullptr);

    Access access() const { return m_access; }
    const QList<CalendarEvent> &upcomingEvents() const { return m_upcomingEvents; }
    const std::optional<UpcomingMeeting> &upcomingMeeting() const { return m_upcomingMeeting; }

    // At start-up: with the store reachable, watches it and works out the
    // meeting; today's list waits for the card.
    void refreshAccessIfAuthorized();
    // Refreshes, which tries to reach an unavailable store again.
    void requestAccess();
    // Re-reads the access and today's events; an unavailable store is asked
    // to reconnect, and its coming back refreshes again.
    void refresh();
    void refreshUpcomingMeeting();

    // A fetch that failed, or that some calendar did not answer, is tried
    // again this much later.
    static constexpr double retryAfterFailure = 60;

    static QString eventIdentity(const QString &itemId, const QDateTime &start);
    static QColor defaultColor();

Q_SIGNALS:
    void accessChanged();
    void upcomingEventsChanged();
    void upcomingMeetingChanged();

private:
    // Numbers the fetches so that an answer never overwrites the result of a
    // fetch that started later.
    struct Generations {
        quint64 started = 0;
        quint64 published = 0;
        quint64 next() { return ++started; }
        bool accept(quint64 generation);
    };

    void startObservingChanges();
    void storeChanged();
    void updateAccess();
    void publishEvents(const std::vector<StoreEvent> &events, const QDateTime &now);
    void publishMeeting(const std::vector<StoreEvent> &events, const QDateTime &now);
    void scheduleMeeting(const UpcomingMeeting &meeting, const QDateTime &now);
    void hideExpiredMeeting();
    void setUpcomingEvents(QList<CalendarEvent> events);
    void setUpcomingMeeting(std::optional<UpcomingMeeting> meeting);

    CalendarStorePort &m_store;
    Clock &m_clock;
    Access m_access;
    QList<CalendarEvent> m_upcomingEvents;
    std::optional<UpcomingMeeting> m_upcomingMeeting;
    bool m_observing = false;
    DelayedAction m_reminderTask;
    DelayedAction m_meetingRetry;
    Generations m_eventFetches;
    Generations m_meetingFetches;
};
