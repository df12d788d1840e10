#include <libecal/libecal.h>

#include "platform/linux/EdsEventReader.h"

#include <QTest>
#include <QTimeZone>

// The reader over libecal's own parser and recurrence expansion; no store is
// asked, so only times in UTC are used.
class EdsEventReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // libecal works out a whole day of a rule's occurrences before it hands
    // back the first: more than one a minute holds the thread for minutes.
    void rulesRepeatingWithinAMinuteAreNotExpanded_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("occurrences");
        QTest::newRow("twice a minute") << QByteArray("RRULE:FREQ=MINUTELY;BYSECOND=0,30") << 0;
        QTest::newRow("every second") << QByteArray("RRULE:FREQ=SECONDLY") << 0;
        QTest::newRow("excluding every second")
            << QByteArray("RRULE:FREQ=HOURLY\r\nEXRULE:FREQ=SECONDLY") << 0;
        QTest::newRow("every minute") << QByteArray("RRULE:FREQ=MINUTELY") << 24 * 60;
        // Its start counts as one more.
        QTest::newRow("hourly at one second") << QByteArray("RRULE:FREQ=HOURLY;BYSECOND=30") << 25;
        QTest::newRow("daily") << QByteArray("RRULE:FREQ=DAILY") << 1;
    }

    void rulesRepeatingWithinAMinuteAreNotExpanded()
    {
        QFETCH(QByteArray, rule);
        const QByteArray text = "BEGIN:VEVENT\r\nUID:dense\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Tick\r\n"
                                "DTSTART:20260312T000000Z\r\nDTEND:20260312T000001Z\r\n"
            + rule + "\r\nEND:VEVENT\r\n";
        ICalComponent *component = i_cal_component_new_from_string(text.constData());
        QVERIFY(component);
        GSList *components = g_slist_prepend(nullptr, component);
        const QDateTime midnight(QDate(2026, 3, 12), QTime(0, 0), QTimeZone::utc());
        const EdsEventReader reader(nullptr, "calendar", std::nullopt, midnight, midnight.addDays(1));
        const std::vector<StoreEvent> events = reader.read(components);
        g_slist_free_full(components, g_object_unref);
        QTEST(int(events.size()), "occurrences");
        if (!events.empty())
            QCOMPARE(events.front().start, midnight);
    }
};

VANTO_TEST_GUILESS_MAIN(EdsEventReaderTest)
#include "EdsEventReaderTest.moc"
