/*
 * Runs EdsCalendarStore against a calendar seeded through EdsFixture and checks the events it
 * returns for a day. initTestCase creates a daily series with one cancelled and one moved
 * occurrence, an all-day event, one with a very long description, and two events the server may
 * reject. It then waits for the store to become available. fetch turns the store's callback into a
 * blocking call, and seeded keeps only this calendar's events, keyed by UID. Later tests add and
 * remove events, run CalendarService over the store, and stop the server's services to see the
 * store reconnect.
 */
#include "EdsFixture.h"

#include "fakes/FakeClock.h"
#include "features/calendar/CalendarService.h"
#include "platform/linux/EdsCalendarStore.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <algorithm>

namespace {

const QDate today(2026, 3, 2);

QByteArray vevent(const QByteArray &lines)
{
    // Wraps the given property lines, each ending in CRLF, in a VEVENT with a fixed DTSTAMP.
    return "BEGIN:VEVENT\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

QDateTime utc(const QDate &day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute), QTimeZone::utc());
}

}

// The adapter against a real Evolution Data Server on a private bus.
class EdsCalendarStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsFixture> calendar;
    // Created only after seeding, and reset before the fixture in cleanupTestCase.
    std::unique_ptr<EdsCalendarStore> store;

    std::optional<std::vector<StoreEvent>> fetch(const QDate &day)
    {
        std::optional<std::vector<StoreEvent>> result;
        bool answered = false;
        store->fetchEvents(
            day.startOfDay(), day.addDays(1).startOfDay(), this, [&](std::optional<StoreEvents> answer) {
                // An absent or incomplete answer leaves result empty, so a partial list is never
                // taken for the day's events.
                if (answer && answer->complete)
                    result = std::move(answer->events);
                answered = true;
            });
        // Waits up to twenty seconds for the callback; a store that never answers ends the whole
        // run.
        if (!QTest::qWaitFor([&] { return answered; }, 20000))
            qFatal("The calendar store never answered");
        return result;
    }

    // The events of `day` seeded by this test, by UID.
    QMap<QString, StoreEvent> seeded(const QDate &day)
    {
        QMap<QString, StoreEvent> events;
        const auto all = fetch(day);
        if (!all)
            return events;
        for (const StoreEvent &event : *all) {
            // Item ids start with the calendar's name and a colon; the field after the first colon
            // becomes the key, and events from other calendars are skipped.
            if (event.itemId.startsWith("system-calendar:"))
                events.insert(event.itemId.section(':', 1), event);
        }
        return events;
    }

private Q_SLOTS:
    void initTestCase()
    {
        calendar = std::make_unique<EdsFixture>("system-calendar", E_CAL_CLIENT_SOURCE_TYPE_EVENTS);
        QVERIFY(calendar->isReady());
        QVERIFY(calendar->create(vevent("UID:a-standup\r\nSUMMARY:Standup\r\nRRULE:FREQ=DAILY\r\n"
                                        "DTSTART;TZID=Europe/Berlin:20260220T093000\r\n"
                                        "DTEND;TZID=Europe/Berlin:20260220T094500\r\n")));
        // Cancels the series' occurrence on the seeded day through its RECURRENCE-ID, keeping the
        // rest of the series.
        QVERIFY(calendar->modifyOccurrence(vevent("UID:a-standup\r\nSUMMARY:Standup\r\nSTATUS:CANCELLED\r\n"
                                                  "RECURRENCE-ID;TZID=Europe/Berlin:20260302T093000\r\n"
                                                  "DTSTART;TZID=Europe/Berlin:20260302T093000\r\n"
                                                  "DTEND;TZID=Europe/Berlin:20260302T094500\r\n")));
        // Moves the next day's occurrence from 09:30 to 11:00 Berlin time and gives it a new
        // title.
        QVERIFY(calendar->modifyOccurrence(vevent("UID:a-standup\r\nSUMMARY:Standup, later\r\n"
                                                  "RECURRENCE-ID;TZID=Europe/Berlin:20260303T093000\r\n"
                                                  "DTSTART;TZID=Europe/Berlin:20260303T110000\r\n"
                                                  "DTEND;TZID=Europe/Berlin:20260303T111500\r\n")));
        QVERIFY(calendar->create(vevent("UID:b-holiday\r\nSUMMARY:Holiday\r\n"
                                        "DTSTART;VALUE=DATE:20260302\r\nDTEND;VALUE=DATE:20260303\r\n")));
        QVERIFY(calendar->create(vevent("UID:c-review\r\nSUMMARY:Design review\r\nLOCATION:Room 4\r\n"
                                        "URL:https://example.com/agenda\r\n"
                                        "DESCRIPTION:Join https://meet.google.com/abc-defg-hij\r\n"
                                        "DTSTART:20260302T140000Z\r\nDTEND:20260302T150000Z\r\n")));
        QVERIFY(calendar->create(vevent("UID:d-tomorrow\r\nSUMMARY:Tomorrow\r\n"
                                        "DTSTART:20260303T100000Z\r\nDTEND:20260303T110000Z\r\n")));
        // A description of 200000 characters, which must come back whole.
        QVERIFY(calendar->create(vevent("UID:e-huge\r\nSUMMARY:Huge\r\nDESCRIPTION:" + QByteArray(200000, 'x')
            + "\r\nDTSTART:20260302T200000Z\r\nDTEND:20260302T203000Z\r\n")));
        // Outside input EDS may or may not take: whatever it keeps must not
        // spoil the rest.
        calendar->create(
            vevent("UID:f-zone\r\nSUMMARY:Nowhere\r\nDTSTART;TZID=Mars/Olympus:20260302T120000\r\n"
                   "DTEND;TZID=Mars/Olympus:20260302T130000\r\n"));
        calendar->create(vevent("UID:g-rule\r\nSUMMARY:Broken rule\r\nRRULE:FREQ=SOMETIMES;COUNT=-4\r\n"
                                "DTSTART:20260302T070000Z\r\nDTEND:20260302T073000Z\r\n"));
        store = std::make_unique<EdsCalendarStore>();
        // Waits up to twenty seconds for the store to reach the server.
        QTRY_VERIFY_WITH_TIMEOUT(store->isAvailable(), 20000);
    }

    void cleanupTestCase()
    {
        store.reset();
        calendar.reset();
    }

    void todaysOccurrencesAsStored()
    {
        const QMap<QString, StoreEvent> events = seeded(today);
        QVERIFY(!events.contains("d-tomorrow"));

        const StoreEvent standup = events.value("a-standup");
        // Berlin is one hour ahead of UTC on this winter day, so the 09:30 to 09:45 occurrence
        // reads as 08:30 to 08:45 UTC.
        QCOMPARE(standup.start, utc(today, 8, 30));
        QCOMPARE(standup.end, utc(today, 8, 45));
        // The cancelled occurrence is still returned, flagged rather than dropped.
        QVERIFY(standup.isCancelled);
        QCOMPARE(standup.color, QColor("#becedd"));

        const StoreEvent holiday = events.value("b-holiday");
        QVERIFY(holiday.isAllDay);
        // The all-day event spans the local day, from midnight to the next midnight.
        QCOMPARE(holiday.start, today.startOfDay());
        QCOMPARE(holiday.end, today.addDays(1).startOfDay());

        const StoreEvent review = events.value("c-review");
        QCOMPARE(review.title, "Design review");
        QCOMPARE(review.start, utc(today, 14));
        QCOMPARE(review.url, "https://example.com/agenda");
        QCOMPARE(review.location, "Room 4");
        QCOMPARE(review.notes, "Join https://meet.google.com/abc-defg-hij");
        QVERIFY(!review.isCancelled);
        QCOMPARE(events.value("e-huge").notes.size(), 200000);

        const auto all = fetch(today);
        // The whole list, not only this calendar's events, is ordered by item id and then by
        // start.
        QVERIFY(std::is_sorted(all->begin(), all->end(), [](const StoreEvent &a, const StoreEvent &b) {
            return a.itemId != b.itemId ? a.itemId < b.itemId : a.start < b.start;
        }));
    }

    void aRepeatingEventIsExpandedWithItsMovedOccurrence()
    {
        const QMap<QString, StoreEvent> tomorrow = seeded(today.addDays(1));
        const StoreEvent moved = tomorrow.value("a-standup");
        QCOMPARE(moved.title, "Standup, later");
        // 11:00 Berlin time is 10:00 UTC, and the moved occurrence replaces the regular 08:30 one
        // instead of being added beside it.
        QCOMPARE(moved.start, utc(today.addDays(1), 10));
        QVERIFY(!moved.isCancelled);
        QCOMPARE(tomorrow.count("a-standup"), 1);
        // Four days on, the series has no exception, so the occurrence keeps its regular 08:30 UTC
        // start.
        QCOMPARE(seeded(today.addDays(4)).value("a-standup").start, utc(today.addDays(4), 8, 30));
    }

    void changesAreAnnounced()
    {
        QSignalSpy changed(store.get(), &CalendarStorePort::changed);
        QVERIFY(calendar->create(vevent("UID:h-new\r\nSUMMARY:New\r\n"
                                        "DTSTART:20260302T160000Z\r\nDTEND:20260302T170000Z\r\n")));
        // The signal comes first; the retry below waits until a fetch actually shows the new
        // event.
        QVERIFY(changed.wait(15000));
        QTRY_VERIFY_WITH_TIMEOUT(seeded(today).contains("h-new"), 15000);
        changed.clear();
        QVERIFY(calendar->remove("h-new"));
        QVERIFY(changed.wait(15000));
        QVERIFY(!seeded(today).contains("h-new"));
    }

    // The service over the real store: a meeting three minutes away, with a
    // video link in its notes, is the upcoming meeting at once.
    void aMeetingSoonIsTheUpcomingMeeting()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Starts three minutes from now and lasts thirty minutes (1980 - 180 = 1800 seconds),
        // written as UTC.
        const QByteArray start = now.addSecs(180).toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();
        const QByteArray end = now.addSecs(1980).toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();
        QVERIFY(
            calendar->create(vevent("UID:i-soon\r\nSUMMARY:Sync\r\nDESCRIPTION:https://acme.zoom.us/j/77\r\n"
                                    "DTSTART:"
                + start + "\r\nDTEND:" + end + "\r\n")));
        // The fake clock starts at the real current time, so the event begins three minutes after
        // it.
        FakeClock clock(now.toLocalTime());
        CalendarService service(*store, clock);
        service.refreshAccessIfAuthorized();
        QTRY_VERIFY_WITH_TIMEOUT(service.upcomingMeeting().has_value(), 20000);
        QCOMPARE(service.upcomingMeeting()->title, "Sync");
        // The join link is the URL found in the event's description.
        QCOMPARE(service.upcomingMeeting()->joinUrl, QUrl("https://acme.zoom.us/j/77"));
        QVERIFY(calendar->remove("i-soon"));
    }

    // EDS stopping mid-session: the store is lost, then joined again.
    void comesBackAfterEdsRestarts()
    {
        QSignalSpy availability(store.get(), &CalendarStorePort::availabilityChanged);
        // Stopping both services cuts the store off; the test then waits for it to report the loss
        // and then the return.
        QVERIFY(EdsFixture::stopService("org.gnome.evolution.dataserver.Calendar8"));
        QVERIFY(EdsFixture::stopService("org.gnome.evolution.dataserver.Sources5"));
        // Needs at least two availability changes, lost and then back, and the store available at
        // the end, within thirty seconds.
        QTRY_VERIFY_WITH_TIMEOUT(availability.size() >= 2 && store->isAvailable(), 30000);
        // After reconnecting, the seeded events read the same as before.
        QCOMPARE(seeded(today).value("c-review").title, "Design review");
    }
};

VANTO_TEST_GUILESS_MAIN(EdsCalendarStoreTest)
#include "EdsCalendarStoreTest.moc"
