/*
 * Tests EdsReminderStore against a real Evolution Data Server. EdsFixture seeds and inspects tasks
 * in the system-task-list source synchronously. The asynchronous store is driven through open()
 * and wait(), which spin the event loop until its callback answers. Slots run in order on shared
 * data, so a task completed in one slot is already gone in the next. Reminder ids are the list uid
 * and the task uid joined by a colon.
 */
#include "EdsFixture.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeSound.h"
#include "features/notes/RemindersService.h"
#include "platform/linux/EdsReminderStore.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// Each line passed in must end in CRLF, as the wrapping lines do.
QByteArray vtodo(const QByteArray &lines)
{
    return "BEGIN:VTODO\r\nDTSTAMP:20260101T000000Z\r\n" + lines + "END:VTODO\r\n";
}

}

// The adapter against a real Evolution Data Server on a private bus.
class EdsReminderStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EdsFixture> tasks;
    std::unique_ptr<EdsReminderStore> store;

    // A failed fetch (nullopt) gives an empty map. Keys are the part of each id after the colon,
    // so "system-task-list:today" becomes "today".
    QMap<QString, StoreReminder> open()
    {
        std::optional<std::vector<StoreReminder>> result;
        bool answered = false;
        store->fetchIncomplete(this, [&](std::optional<std::vector<StoreReminder>> reminders) {
            result = std::move(reminders);
            answered = true;
        });
        // Aborting instead of returning keeps a late callback from writing into result and
        // answered after this frame is gone.
        if (!QTest::qWaitFor([&] { return answered; }, 20000))
            qFatal("The task store never answered");
        QMap<QString, StoreReminder> byUid;
        for (const StoreReminder &reminder : result.value_or(std::vector<StoreReminder>()))
            byUid.insert(reminder.id.section(':', 1), reminder);
        return byUid;
    }

    ReminderStorePort::SaveResult wait(std::function<void(ReminderStorePort::SaveDone)> call)
    {
        std::optional<ReminderStorePort::SaveResult> result;
        call([&](ReminderStorePort::SaveResult r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000))
            qFatal("The task store never answered");
        return *result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        tasks = std::make_unique<EdsFixture>("system-task-list", E_CAL_CLIENT_SOURCE_TYPE_TASKS);
        QVERIFY(tasks->isReady());
        // Four open tasks cover each DUE form (date only, zoned time, UTC time, none); the
        // completed one must never be fetched.
        QVERIFY(tasks->create(vtodo("UID:yesterday\r\nSUMMARY:Yesterday\r\nDUE;VALUE=DATE:20260301\r\n"
                                    "CREATED:20260101T000001Z\r\n")));
        QVERIFY(tasks->create(vtodo("UID:today\r\nSUMMARY:Today\r\nDUE;TZID=Europe/Berlin:20260302T150000\r\n"
                                    "CREATED:20260101T000002Z\r\n")));
        QVERIFY(tasks->create(vtodo("UID:tomorrow\r\nSUMMARY:Tomorrow\r\nDUE:20260303T090000Z\r\n"
                                    "CREATED:20260101T000003Z\r\n")));
        QVERIFY(tasks->create(vtodo("UID:undated\r\nSUMMARY:Undated\r\nCREATED:20260101T000004Z\r\n")));
        QVERIFY(tasks->create(vtodo("UID:done\r\nSUMMARY:Done\r\nSTATUS:COMPLETED\r\n"
                                    "COMPLETED:20260101T000000Z\r\nPERCENT-COMPLETE:100\r\n")));
        store = std::make_unique<EdsReminderStore>();
        QTRY_VERIFY_WITH_TIMEOUT(store->isAvailable(), 20000);
    }

    void cleanupTestCase()
    {
        // The store is destroyed before the fixture that seeded its data.
        store.reset();
        tasks.reset();
    }

    void openTasksWithTheirDueDates()
    {
        const QMap<QString, StoreReminder> reminders = open();
        // QMap sorts its keys; "done" is absent because it is completed.
        QCOMPARE(QStringList(reminders.keys()), QStringList({"today", "tomorrow", "undated", "yesterday"}));
        // A date-only DUE becomes the start of that day in local time.
        QCOMPARE(reminders["yesterday"].due, QDate(2026, 3, 1).startOfDay());
        // 15:00 in Berlin on 2 March is CET, UTC+1, so the expected time is 14:00 UTC.
        QCOMPARE(reminders["today"].due, QDateTime(QDate(2026, 3, 2), QTime(14, 0), QTimeZone::utc()));
        QCOMPARE(reminders["tomorrow"].due, QDateTime(QDate(2026, 3, 3), QTime(9, 0), QTimeZone::utc()));
        QVERIFY(!reminders["undated"].due);
        QCOMPARE(reminders["undated"].title, "Undated");
    }

    void completingMarksTheTaskDone()
    {
        QSignalSpy changed(store.get(), &ReminderStorePort::changed);
        const QString id = open().value("today").id;
        QCOMPARE(
            wait([&](auto done) { store->complete(id, this, done); }), ReminderStorePort::SaveResult::Saved);
        QCOMPARE(tasks->status("today"), I_CAL_STATUS_COMPLETED);
        QVERIFY(!open().contains("today"));
        // The signal may already have come while wait() spun the event loop, so an earlier
        // emission also counts.
        QVERIFY(changed.wait(15000) || !changed.isEmpty());
        // An unknown task in a known list and any task in an unknown list both report NotFound.
        QCOMPARE(wait([&](auto done) { store->complete("system-task-list:no-such-task", this, done); }),
            ReminderStorePort::SaveResult::NotFound);
        QCOMPARE(wait([&](auto done) { store->complete("no-such-list:today", this, done); }),
            ReminderStorePort::SaveResult::NotFound);
    }

    // A repeating task is done for this time only: it comes back at its next
    // occurrence, still open.
    void completingARepeatingTaskMovesItToItsNextOccurrence_data()
    {
        QTest::addColumn<QByteArray>("uid");
        QTest::addColumn<QByteArray>("due");
        QTest::addColumn<QByteArray>("nextDue");
        QTest::newRow("weekly, on a day")
            << QByteArray("weekly-day") << QByteArray("DUE;VALUE=DATE:20260302") << QByteArray("20260309");
        QTest::newRow("weekly, at a time in a zone")
            << QByteArray("weekly-time") << QByteArray("DUE;TZID=Europe/Berlin:20260302T180000")
            << QByteArray("20260309T180000");
    }

    void completingARepeatingTaskMovesItToItsNextOccurrence()
    {
        QFETCH(QByteArray, uid);
        QFETCH(QByteArray, due);
        QFETCH(QByteArray, nextDue);
        const QByteArray start = due;
        // replace() works in place, hence the copy. "DUE;VALUE=DATE:20260302" also becomes
        // "DTSTART;VALUE=DATE:20260302", so the weekly rule counts from the due moment.
        QVERIFY(tasks->create(vtodo("UID:" + uid + "\r\nSUMMARY:Bins out\r\n"
            + QByteArray(start).replace("DUE", "DTSTART") + "\r\n" + due + "\r\nRRULE:FREQ=WEEKLY\r\n")));
        const QString id = open().value(uid).id;
        QVERIFY(!id.isEmpty());
        QCOMPARE(
            wait([&](auto done) { store->complete(id, this, done); }), ReminderStorePort::SaveResult::Saved);
        // The value string carries no parameters: one week on from 20260302 is 20260309, and the
        // zoned row keeps its local 18:00.
        QCOMPARE(tasks->value(uid.constData(), I_CAL_DUE_PROPERTY), nextDue);
        QVERIFY(tasks->status(uid.constData()) != I_CAL_STATUS_COMPLETED);
        QVERIFY(open().contains(uid));
        // Removing the task keeps later slots' lists to the seeded tasks.
        QVERIFY(tasks->remove(uid.constData()));
    }

    void addingGoesToTheDefaultList()
    {
        QSignalSpy changed(store.get(), &ReminderStorePort::changed);
        QCOMPARE(wait([&](auto done) { store->add("Water plants", this, done); }),
            ReminderStorePort::SaveResult::Saved);
        QVERIFY(changed.wait(15000) || !changed.isEmpty());
        bool found = false;
        for (const StoreReminder &reminder : open()) {
            // An added reminder is expected in system-task-list with no due date.
            if (reminder.title == "Water plants" && reminder.id.startsWith("system-task-list:")
                && !reminder.due)
                found = true;
        }
        QVERIFY(found);
    }

    // The service over the real store: completing a listed reminder
    // completes the task in EDS and drops its row.
    void completingThroughTheServiceCompletesTheTask()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        FakeSound sound;
        RemindersService service(*store, clock, sound);
        service.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!service.items().isEmpty(), 20000);
        // "today" was completed by an earlier slot, so Yesterday, due 1 March, is expected to head
        // the list.
        const ReminderItem yesterday = service.items().first();
        QCOMPARE(yesterday.title, "Yesterday");
        service.complete(yesterday);
        // Done once the list is empty or its first row is some other reminder.
        QTRY_VERIFY_WITH_TIMEOUT(
            service.items().isEmpty() || service.items().first().id != yesterday.id, 20000);
        QCOMPARE(tasks->status("yesterday"), I_CAL_STATUS_COMPLETED);
        // Completing is expected to play no sound.
        QVERIFY(sound.played.isEmpty());
    }
};

VANTO_TEST_GUILESS_MAIN(EdsReminderStoreTest)
#include "EdsReminderStoreTest.moc"
