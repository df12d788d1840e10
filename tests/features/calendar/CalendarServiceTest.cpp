/*
 * Tests CalendarService alone, with a fake clock and a fake calendar store. Calendar bundles the
 * two with a service and wraps the common moves: advancing time then answering fetches, and
 * starting up by refreshing access then answering. Fetches the service asks for wait in the
 * store's pending list until a test answers them, so they can be answered late, out of order or as
 * failures. The tests cover the day's list, event identity, the meeting reminder window from five
 * minutes before a start to two after, its rescheduling on store changes and suspends, retries
 * after failed or partial fetches, and a store that goes away and comes back.
 */
#include "features/calendar/CalendarService.h"
#include "core/ShownText.h"
#include "fakes/FakeCalendarStore.h"
#include "fakes/FakeClock.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Monday 2 March 2026, 09:00 local time.
const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0));

StoreEvent timedEvent(const QString &id, const QDateTime &start, double minutes, const QString &notes = {})
{
    StoreEvent e;
    e.itemId = id;
    e.title = id;
    e.start = start;
    e.end = start.addSecs(qint64(minutes * 60));
    e.notes = notes;
    return e;
}

// Starts at the day's midnight, lasts 24 hours and is flagged all day.
StoreEvent allDay(const QString &id, QDate day)
{
    StoreEvent e = timedEvent(id, day.startOfDay(), 24 * 60);
    e.isAllDay = true;
    return e;
}

// Reduces a list to titles so whole lists compare in one QCOMPARE.
QStringList titles(const QList<CalendarEvent> &events)
{
    QStringList list;
    for (const CalendarEvent &e : events)
        list << e.title;
    return list;
}

}

// Clock, store and service are declared in that order, and members are built in declaration order,
// so the service is made from a clock and store that already exist.
struct Calendar {
    explicit Calendar(const QDateTime &start = nine) : clock(start) { }

    FakeClock clock;
    FakeCalendarStore store;
    CalendarService service {store, clock};

    // An empty string stands for no upcoming meeting.
    QString meeting() const
    {
        return service.upcomingMeeting() ? service.upcomingMeeting()->title : QString();
    }
    // Answers after moving time, so any fetch that time passing set off is delivered at once.
    void advance(double seconds)
    {
        clock.advance(seconds);
        store.answerAll();
    }
    void start()
    {
        service.refreshAccessIfAuthorized();
        store.answerAll();
    }
};

class CalendarServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Identity is the item id, a dash and the start in epoch seconds with one decimal: a start 500
    // ms past a whole second ends in ".5", a whole second in ".0".
    void eventIdentityIsItemAndStartSeconds()
    {
        const QDateTime whole = QDateTime::fromSecsSinceEpoch(1772442000, QTimeZone::utc());
        QCOMPARE(CalendarService::eventIdentity("cal:uid", whole), "cal:uid-1772442000.0");
        QCOMPARE(CalendarService::eventIdentity("x", whole.addMSecs(500)), "x-1772442000.5");
        QCOMPARE(
            CalendarService::eventIdentity("x", QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())), "x-0.0");
    }

    void todaysListDropsEndedEventsAndPutsAllDayFirst()
    {
        Calendar c;
        c.store.events = {timedEvent("ended", nine.addSecs(-3600), 30),
            timedEvent("later", nine.addSecs(7200), 30), timedEvent("running", nine.addSecs(-600), 30),
            timedEvent("tie A", nine.addSecs(3600), 30), timedEvent("tie B", nine.addSecs(3600), 60),
            allDay("holiday", nine.date()), timedEvent("tomorrow", nine.addDays(1), 30)};
        // Index 4 is "tie B", which is cancelled and so must drop out of the list.
        c.store.events[4].isCancelled = true;
        QSignalSpy changed(&c.service, &CalendarService::upcomingEventsChanged);
        c.service.refresh();
        // One fetch covering the local calendar day, midnight to the next midnight, which also
        // keeps "tomorrow" out.
        QCOMPARE(c.store.pending.size(), 1);
        QCOMPARE(c.store.pending[0].from, nine.date().startOfDay());
        QCOMPARE(c.store.pending[0].to, nine.date().addDays(1).startOfDay());
        c.store.answerAll();
        QCOMPARE(titles(c.service.upcomingEvents()),
            QStringList({"holiday", "running", "tie A", "tie B", "later"}));
        QCOMPARE(changed.size(), 1);
        const CalendarEvent &first = c.service.upcomingEvents().first();
        // An event the store gave no colour gets the service's default colour.
        QCOMPARE(first.color, CalendarService::defaultColor());

        c.service.refresh();
        c.store.answerAll();
        // A second refresh that finds the same list emits no further change.
        QCOMPARE(changed.size(), 1);
    }

    // Europe/Berlin springs forward on 29 March 2026: that day has 23 hours.
    void theDayIsACalendarDay()
    {
        // TZ makes the local day Berlin's, so the fetch range follows that day's clock change.
        qputenv("TZ", "Europe/Berlin");
        Calendar c(QDateTime(QDate(2026, 3, 29), QTime(10, 0)));
        c.service.refresh();
        const FakeCalendarStore::Fetch &fetch = c.store.pending.first();
        // The range from that day's start to the next day's start is 23 hours, not 24.
        QCOMPARE(fetch.from.secsTo(fetch.to), 23 * 3600);
        qunsetenv("TZ");
    }

    void joinLinkAndColourComeAlong()
    {
        Calendar c;
        // The join address is found inside the notes text, and the store's colour is carried onto
        // the event.
        StoreEvent call = timedEvent("call", nine.addSecs(600), 30, "Notes https://meet.google.com/abc-def");
        call.color = QColor("#becedd");
        c.store.events = {call};
        c.service.refresh();
        c.store.answerAll();
        QCOMPARE(c.service.upcomingEvents().first().joinUrl, QUrl("https://meet.google.com/abc-def"));
        QCOMPARE(c.service.upcomingEvents().first().color, QColor("#becedd"));
    }

    void meetingShowsFiveMinutesBeforeAndHidesTwoAfter_data()
    {
        QTest::addColumn<double>("startsIn");
        QTest::addColumn<bool>("shownAtOnce");
        QTest::addColumn<double>("shownAfter");

        // startsIn is seconds from 9:00; shownAfter is how long until five minutes before the
        // start, so 600 s ahead gives 300.
        QTest::newRow("in 4 min") << 240.0 << true << 0.0;
        QTest::newRow("in 10 min") << 600.0 << false << 300.0;
        QTest::newRow("began 1 min ago") << -60.0 << true << 0.0;
        QTest::newRow("in 23 h") << 23 * 3600.0 << false << 23 * 3600.0 - 300;
    }

    void meetingShowsFiveMinutesBeforeAndHidesTwoAfter()
    {
        QFETCH(double, startsIn);
        QFETCH(bool, shownAtOnce);
        QFETCH(double, shownAfter);
        Calendar c;
        const QDateTime start = nine.addSecs(qint64(startsIn));
        // "next" starts an hour after "standup", to check the following meeting takes over.
        c.store.events = {timedEvent("standup", start, 15), timedEvent("next", start.addSecs(3600), 15)};
        c.start();
        QCOMPARE(c.meeting(), shownAtOnce ? "standup" : "");
        if (!shownAtOnce) {
            // One second short of the window the meeting is still hidden, and the next second
            // shows it.
            c.advance(shownAfter - 1);
            QCOMPARE(c.meeting(), "");
            c.advance(1);
            QCOMPARE(c.meeting(), "standup");
        }
        // Advances to 119 s past the start, converting milliseconds to seconds; still shown, and
        // one second more (120 s past) hides it.
        c.advance(c.clock.now().msecsTo(start.addSecs(119)) / 1000.0);
        QCOMPARE(c.meeting(), "standup");
        c.advance(1);
        QCOMPARE(c.meeting(), "");
        // 3180 s later the clock is at start + 3300 s, five minutes before "next".
        c.advance(3600 - 300 - 120);
        QCOMPARE(c.meeting(), "next");
    }

    // A suspend moves the wall and boot-time clocks at once; the reminder
    // task's wait counts through it.
    void aLongWaitSpansASuspend()
    {
        Calendar c;
        c.store.events = {timedEvent("tomorrow morning", nine.addSecs(23 * 3600), 30)};
        c.start();
        QCOMPARE(c.meeting(), "");
        // Starting 23 hours ahead, a suspend of 22 h 56 min leaves four minutes, inside the
        // five-minute window.
        c.clock.suspend(22 * 3600 + 56 * 60);
        c.store.answerAll();
        QCOMPARE(c.meeting(), "tomorrow morning");
    }

    void skipsAllDayCancelledAndLongStartedEvents()
    {
        Calendar c;
        StoreEvent cancelled = timedEvent("cancelled", nine.addSecs(60), 30);
        cancelled.isCancelled = true;
        // The holiday is all day, "cancelled" is cancelled and the event that began 3 minutes ago
        // is past the two-minute limit, so the meeting is the first of the two sharing a start.
        c.store.events = {allDay("holiday", nine.date()), cancelled,
            timedEvent("began 3 min ago", nine.addSecs(-180), 60),
            timedEvent("first of two", nine.addSecs(120), 30),
            timedEvent("second of two", nine.addSecs(120), 30)};
        c.start();
        QCOMPARE(c.meeting(), "first of two");
    }

    // A calendar is any file or feed; its titles are shown on one line.
    void aMegabyteTitleIsShownCut()
    {
        Calendar c;
        // A title of 1 048 576 characters must come out cut to ShownText::maxOneLineCharacters, in
        // the list and in the meeting alike.
        const QString huge(1024 * 1024, u'x');
        StoreEvent call = timedEvent("call", nine.addSecs(180), 30);
        call.title = huge;
        c.store.events = {call};
        // Both start and a refresh run, so both the meeting and the list pass through the cut.
        c.start();
        c.service.refresh();
        c.store.answerAll();
        const QString shown = huge.left(ShownText::maxOneLineCharacters);
        QCOMPARE(titles(c.service.upcomingEvents()), QStringList {shown});
        QCOMPARE(c.meeting(), shown);
    }

    void meetingCarriesItsLink()
    {
        Calendar c;
        StoreEvent call = timedEvent("call", nine.addSecs(180), 30);
        // A meeting address in the location becomes the meeting's join link, and its identifier is
        // the item id with the start.
        call.location = "https://acme.zoom.us/j/42";
        c.store.events = {call};
        c.start();
        QCOMPARE(c.service.upcomingMeeting()->joinUrl, QUrl("https://acme.zoom.us/j/42"));
        QCOMPARE(c.service.upcomingMeeting()->identifier, CalendarService::eventIdentity("call", call.start));
    }

    // A change recomputes both and restarts the reminder task: the old task
    // never fires.
    void aStoreChangeRecomputesBothAndReplacesTheTask()
    {
        Calendar c;
        c.store.events = {timedEvent("moved", nine.addSecs(600), 30)};
        c.start();
        c.store.events = {timedEvent("moved", nine.addSecs(1200), 30)};
        // The store change queues two fetches, which answerAll then delivers.
        Q_EMIT c.store.changed();
        QCOMPARE(c.store.pending.size(), 2);
        c.store.answerAll();
        QSignalSpy meeting(&c.service, &CalendarService::upcomingMeetingChanged);
        // At 9:05 the old schedule for the 9:10 start would have fired; no meeting signal means it
        // was dropped.
        c.advance(300);
        QCOMPARE(meeting.size(), 0);
        // At 9:15 the moved 9:20 start enters its five-minute window, and the meeting signal fires
        // once.
        c.advance(600);
        QCOMPARE(c.meeting(), "moved");
        QCOMPARE(meeting.size(), 1);
    }

    // Mend: fetches answered out of order; the earlier one's answer is dropped.
    void anEarlierFetchNeverOverwritesALaterOne()
    {
        Calendar c;
        c.store.events = {timedEvent("old", nine.addSecs(600), 30)};
        c.service.refresh();
        c.store.events = {timedEvent("new", nine.addSecs(600), 30)};
        c.service.refresh();
        // The second refresh is answered first; the first one's later answer must not replace
        // "new".
        c.store.answer(1);
        c.store.answer(0);
        QCOMPARE(titles(c.service.upcomingEvents()), QStringList {"new"});
    }

    void aFailedFetchKeepsTheList()
    {
        Calendar c;
        c.store.events = {timedEvent("kept", nine.addSecs(600), 30)};
        c.service.refresh();
        c.store.answerAll();
        c.service.refresh();
        // A failed answer leaves the list from the last good fetch in place.
        c.store.answer(0, true);
        QCOMPARE(titles(c.service.upcomingEvents()), QStringList {"kept"});
    }

    // A fetch that fails, or that one calendar leaves unanswered, keeps the
    // meeting already scheduled and is tried again each minute.
    void aFailedOrPartialFetchKeepsTheScheduleAndTriesAgain_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no calendar answers") << true;
        QTest::newRow("one calendar is silent") << false;
    }

    void aFailedOrPartialFetchKeepsTheScheduleAndTriesAgain()
    {
        // fails makes every answer a failure; otherwise the store answers but marks the fetch
        // incomplete.
        QFETCH(bool, fails);
        Calendar c;
        c.store.events = {timedEvent("standup", nine.addSecs(600), 15)};
        c.start();
        // Standup is ten minutes away, so no meeting shows yet.
        QCOMPARE(c.meeting(), "");

        c.store.complete = false;
        Q_EMIT c.store.changed();
        while (!c.store.pending.isEmpty())
            c.store.answer(0, fails);
        // Each retry interval brings exactly one new fetch, while the meeting scheduled before the
        // failures stays on.
        for (int minute = 1; minute <= 5; ++minute) {
            c.clock.advance(CalendarService::retryAfterFailure);
            QCOMPARE(c.store.pending.size(), 1);
            c.store.answer(0, fails);
        }
        QCOMPARE(c.meeting(), "standup");

        // Once a complete answer arrives, a further interval brings no new fetch: retrying stops.
        c.store.complete = true;
        c.clock.advance(CalendarService::retryAfterFailure);
        c.store.answerAll();
        c.clock.advance(CalendarService::retryAfterFailure);
        QVERIFY(c.store.pending.isEmpty());
        QCOMPARE(c.meeting(), "standup");
    }

    // Linux has no consent: the store not answering is "unavailable", and its
    // coming back later recovers without a restart.
    void unavailableStoreAndItsRecovery()
    {
        Calendar c;
        c.store.available = false;
        // A service built while the store is unavailable reports Unavailable from the start.
        CalendarService service(c.store, c.clock);
        QCOMPARE(service.access(), CalendarService::Access::Unavailable);
        c.store.events = {timedEvent("standup", nine.addSecs(120), 15)};
        service.refreshAccessIfAuthorized();
        service.refresh();
        // An unavailable store gets no fetch; the store instead records one reconnect attempt.
        QVERIFY(c.store.pending.isEmpty());
        QCOMPARE(c.store.reconnects, 1);

        // When the store comes back, access turns Granted and the list and meeting fill in without
        // a new service.
        c.store.setAvailable(true);
        c.store.answerAll();
        QCOMPARE(service.access(), CalendarService::Access::Granted);
        QCOMPARE(titles(service.upcomingEvents()), QStringList {"standup"});
        QCOMPARE(service.upcomingMeeting()->title, "standup");

        // Losing the store again empties the list and the meeting, and leaves no timer waiting on
        // the clock.
        c.store.setAvailable(false);
        QCOMPARE(service.access(), CalendarService::Access::Unavailable);
        QVERIFY(service.upcomingEvents().isEmpty());
        QVERIFY(!service.upcomingMeeting());
        c.store.answerAll();
        QVERIFY(!c.clock.hasPending());
    }

    void aLateAnswerAfterTheStoreWentAwayIsDropped()
    {
        Calendar c;
        c.store.events = {timedEvent("ghost", nine.addSecs(120), 15)};
        c.service.refresh();
        c.store.setAvailable(false);
        // The fetch made before the store went away is answered afterwards, and its events are
        // ignored.
        c.store.answer(0);
        QVERIFY(c.service.upcomingEvents().isEmpty());
    }
};

VANTO_TEST_GUILESS_MAIN(CalendarServiceTest)
#include "CalendarServiceTest.moc"
