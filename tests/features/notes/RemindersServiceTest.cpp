/*
 * Tests RemindersService against a fake store, a fake sound and a clock at Monday 09:00. It covers
 * which reminders are listed and in what order, and when itemsChanged fires. It also covers what
 * completing and adding do when the store succeeds or fails, how a late reply to an older fetch is
 * ignored, and how the service follows the store's availability. The Reminders bundle builds a
 * service over its own fakes. Its refresh asks for a fetch and then answers every pending store
 * request, so the list is current when it returns.
 */
#include "features/notes/RemindersService.h"
#include "core/ShownText.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReminderStore.h"
#include "fakes/FakeSound.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Monday 2 March 2026, 09:00 local time.
const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0));

StoreReminder reminder(const QString &id, std::optional<QDateTime> due = std::nullopt)
{
    // The id doubles as the title, and there is no list colour.
    return {id, id, due, std::nullopt};
}

QStringList ids(const QList<ReminderItem> &items)
{
    QStringList list;
    for (const ReminderItem &item : items)
        list << item.id;
    return list;
}

}

struct Reminders {
    FakeClock clock {nine};
    FakeReminderStore store;
    FakeSound sound;
    // Declared after the fakes, so they exist when the service is built from them.
    RemindersService service {store, clock, sound};

    QStringList listed() const { return ids(service.items()); }
    void refresh()
    {
        service.refresh();
        store.answerAll();
    }
};

class RemindersServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void todaysReminders_data()
    {
        QTest::addColumn<int>("dueToday");
        QTest::addColumn<int>("undated");
        QTest::addColumn<int>("listedDated");
        QTest::addColumn<int>("listedUndated");
        // 25 reminders due today are cut to 20; with 5 dated and 30 undated, the 5 dated come
        // first and 15 undated fill the list to 20.
        QTest::newRow("25 due today") << 25 << 0 << 20 << 0;
        QTest::newRow("5 dated, 30 undated") << 5 << 30 << 5 << 15;
        QTest::newRow("few") << 2 << 3 << 2 << 3;
    }

    void todaysReminders()
    {
        QFETCH(int, dueToday);
        QFETCH(int, undated);
        QFETCH(int, listedDated);
        QFETCH(int, listedUndated);
        QList<ReminderItem> items;
        // Undated first in the store, dated latest first: the order must come from the rule.
        for (int i = 0; i < undated; ++i)
            items << ReminderItem {QString("u%1").arg(i), {}, std::nullopt, {}};
        // Dated reminders go in from d24 down to d0, with d_i due at 09:00 plus i minutes, so the
        // expected d0, d1, … order must come from sorting by due time.
        for (int i = dueToday - 1; i >= 0; --i)
            items << ReminderItem {QString("d%1").arg(i), {}, nine.addSecs(60 * i), {}};
        const QList<ReminderItem> list
            = RemindersService::todaysReminders(items, nine.date().addDays(1).startOfDay());
        QStringList expected;
        for (int i = 0; i < listedDated; ++i)
            expected << QString("d%1").arg(i);
        for (int i = 0; i < listedUndated; ++i)
            expected << QString("u%1").arg(i);
        QCOMPARE(ids(list), expected);
    }

    void dueTomorrowIsLeftOutAndYesterdayComesFirst()
    {
        Reminders r;
        const QDateTime midnight = nine.date().startOfDay();
        r.store.reminders = {reminder("undated"), reminder("tomorrow", midnight.addDays(1)),
            reminder("today 15:00", nine.addSecs(6 * 3600)), reminder("today, no time", midnight),
            reminder("yesterday", midnight.addDays(-1).addSecs(3600)),
            reminder("also 15:00", nine.addSecs(6 * 3600))};
        r.refresh();
        // Tomorrow is left out, overdue yesterday leads, and midnight comes before 15:00; the two
        // 15:00 reminders keep their store order and undated comes last.
        QCOMPARE(
            r.listed(), QStringList({"yesterday", "today, no time", "today 15:00", "also 15:00", "undated"}));
        // A reminder without a list colour takes the default one.
        QCOMPARE(r.service.items().last().listColor, RemindersService::defaultListColor());
    }

    void anUnchangedRefreshDoesNotNotify()
    {
        Reminders r;
        r.store.reminders = {reminder("a")};
        QSignalSpy changed(&r.service, &RemindersService::itemsChanged);
        r.refresh();
        r.refresh();
        // The second refresh returns the same list and must not notify again.
        QCOMPARE(changed.size(), 1);
    }

    void completingRemovesTheRowOrBeeps()
    {
        Reminders r;
        r.store.reminders = {reminder("a"), reminder("b")};
        r.refresh();
        QSignalSpy changed(&r.service, &RemindersService::itemsChanged);
        r.service.complete(r.service.items().first());
        QCOMPARE(r.listed(), QStringList {"b"});
        QCOMPARE(changed.size(), 1);
        QVERIFY(r.sound.played.isEmpty());

        // When the store fails to save, the row stays and one sound plays.
        r.store.savesFail = true;
        r.service.complete(r.service.items().first());
        QCOMPARE(r.listed(), QStringList {"b"});
        QCOMPARE(r.sound.played.size(), 1);

        // Completing an id that is not listed plays no sound.
        r.service.complete(ReminderItem {"gone", {}, {}, {}});
        QCOMPARE(r.sound.played.size(), 1);
    }

    // A task list may be synced from anywhere; each title is shown on one line.
    void aMegabyteTitleIsShownCut()
    {
        Reminders r;
        const QString huge(1024 * 1024, u'x');
        r.store.reminders = {{"long", huge, std::nullopt, std::nullopt}};
        r.refresh();
        // A one-megabyte title is cut to ShownText::maxOneLineCharacters.
        QCOMPARE(r.service.items().first().title, huge.left(ShownText::maxOneLineCharacters));
    }

    void addingTrimsAndSkipsBlankTitles()
    {
        Reminders r;
        r.service.add("   \n ");
        QVERIFY(r.store.added.isEmpty());
        r.service.add("  milk ");
        QCOMPARE(r.store.added, QStringList {"milk"});
        Q_EMIT r.store.changed();
        r.refresh();
        // The fake store lists an added title under the id "new:" followed by the title.
        QCOMPARE(r.listed(), QStringList {"new:milk"});

        // With no default list, adding plays no sound; only a failing save does.
        r.store.hasDefaultList = false;
        r.service.add("eggs");
        QVERIFY(r.sound.played.isEmpty());
        r.store.hasDefaultList = true;
        r.store.savesFail = true;
        r.service.add("eggs");
        QCOMPARE(r.sound.played.size(), 1);
    }

    // Mend: a fetch that started earlier never overwrites a later one, nor
    // brings back a reminder completed after it started.
    void anEarlierFetchNeverOverwritesALaterOne()
    {
        Reminders r;
        r.store.reminders = {reminder("x"), reminder("y")};
        r.refresh();
        // A second fetch is started, x is completed, and a third fetch is started; answering the
        // third first shows only y.
        r.service.refresh();
        r.service.complete(r.service.items().first());
        r.service.refresh();
        r.store.answer(1);
        QCOMPARE(r.listed(), QStringList {"y"});
        // The reply to the older fetch still holds x and must not bring it back.
        r.store.answer(0);
        QCOMPARE(r.listed(), QStringList {"y"});

        r.service.refresh();
        r.service.complete(r.service.items().first());
        r.store.answerAll();
        // A fetch pending when y is completed is answered afterwards and must not restore y.
        QCOMPARE(r.listed(), QStringList());
    }

    void unavailableStoreAndItsRecovery()
    {
        Reminders r;
        r.store.available = false;
        // Built while the store is unavailable, this service starts in the Unavailable state.
        RemindersService service(r.store, r.clock, r.sound);
        QCOMPARE(service.access(), RemindersService::Access::Unavailable);
        r.store.reminders = {reminder("a")};
        service.refresh();
        // While unavailable, a refresh sends no fetch and asks the store to reconnect once
        // instead.
        QVERIFY(r.store.pending.isEmpty());
        QCOMPARE(r.store.reconnects, 1);
        r.store.available = true;
        Q_EMIT r.store.availabilityChanged();
        r.store.answerAll();
        QCOMPARE(service.access(), RemindersService::Access::Granted);
        QCOMPARE(ids(service.items()), QStringList {"a"});
        r.store.available = false;
        Q_EMIT r.store.availabilityChanged();
        // Losing the store again empties the listed reminders.
        QVERIFY(service.items().isEmpty());
    }
};

VANTO_TEST_GUILESS_MAIN(RemindersServiceTest)
#include "RemindersServiceTest.moc"
