#include "EdsFixture.h"

#include "platform/linux/EdsCalendarStore.h"
#include "platform/linux/EdsReminderStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Runs on a bus where EDS cannot start until the test lets it: the stores
// say they are unavailable, then join EDS once it can be reached.
class EdsRecoveryTest : public QObject {
    Q_OBJECT

    // Lets the bus start EDS from now on.
    static void installEds()
    {
        const QDir source(qEnvironmentVariable("VANTO_EDS_SERVICE_SOURCE"));
        const QString target = qEnvironmentVariable("VANTO_EDS_SERVICE_DIR");
        for (const QString &name : source.entryList({"org.gnome.evolution.dataserver.*.service"}))
            QFile::copy(source.filePath(name), target + '/' + name);
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReloadConfig"));
    }

private Q_SLOTS:
    void unavailableUntilEdsCanBeReached()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("VANTO_EDS_SERVICE_DIR"));
        EdsCalendarStore events;
        EdsReminderStore reminders;
        bool answered = false;
        std::optional<StoreEvents> result {StoreEvents()};
        events.fetchEvents(QDateTime::currentDateTime(), QDateTime::currentDateTime().addDays(1), this,
            [&](std::optional<StoreEvents> answer) {
                result = std::move(answer);
                answered = true;
            });
        QVERIFY(answered);
        QVERIFY(!result);
        // Lets the first attempt fail before EDS can be reached.
        QTest::qWait(500);
        QVERIFY(!events.isAvailable());
        QVERIFY(!reminders.isAvailable());

        installEds();
        QSignalSpy eventsBack(&events, &CalendarStorePort::availabilityChanged);
        events.reconnect();
        QTRY_VERIFY_WITH_TIMEOUT(events.isAvailable(), 20000);
        QCOMPARE(eventsBack.size(), 1);
        // The registry appearing on the bus brings the other store back on its own.
        QTRY_VERIFY_WITH_TIMEOUT(reminders.isAvailable(), 20000);
    }
};

VANTO_TEST_GUILESS_MAIN(EdsRecoveryTest)
#include "EdsRecoveryTest.moc"
