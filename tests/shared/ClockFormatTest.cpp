/*
 * Checks that ClockFormat::time and ClockFormat::date follow each locale's own patterns. Rows
 * cover 12- versus 24-hour time, day-month order and month names, and Cyrillic versus Latin
 * Serbian. A second test checks that a formatter reused for a locale still renders each value at
 * its own UTC offset.
 */
#include "shared/ClockFormat.h"

#include <QTest>

class ClockFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theClockUsesTheLocalesOwnPatterns_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        // US time uses a narrow no-break space (U+202F) before AM, not a plain space.
        QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << QString("9:41\u202fAM")
                            << "Tuesday, December 15";
        QTest::newRow("UK") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "09:41"
                            << "Tuesday, 15 December";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "09:41"
                                << "Dienstag, 15. Dezember";
        QTest::newRow("Serbian") << QLocale(QLocale::Serbian, QLocale::Serbia) << "09:41"
                                 << QString::fromUtf8("уторак, 15. децембар");
        QTest::newRow("Serbian Latin")
            << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia) << "09:41"
            << "utorak, 15. decembar";
        // The C locale gives 24-hour time but month-before-day dates.
        QTest::newRow("C") << QLocale::c() << "09:41"
                           << "Tuesday, December 15";
    }
    void theClockUsesTheLocalesOwnPatterns()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, time);
        QFETCH(QString, date);
        // Fixed at UTC+1 so the expected wall time, 09:41, does not depend on the machine's time
        // zone.
        const QDateTime at(QDate(2026, 12, 15), QTime(9, 41, 30), Qt::OffsetFromUTC, 3600);
        QCOMPARE(ClockFormat::time(at, locale), time);
        QCOMPARE(ClockFormat::date(at, locale), date);
    }

    // A locale's formatter is made once: each call still shows the wall time at its own offset.
    void eachTextShowsTheWallTimeAtItsOwnOffset()
    {
        const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
        const QDateTime paris(QDate(2026, 12, 15), QTime(9, 41), Qt::OffsetFromUTC, 3600);
        // Same instant at UTC−5: 09:41 at +1 is 08:41 UTC, which is 03:41 at −5.
        const QDateTime newYork = paris.toOffsetFromUtc(-5 * 3600);
        QCOMPARE(ClockFormat::time(paris, uk), "09:41");
        QCOMPARE(ClockFormat::time(newYork, uk), "03:41");
        // Four hours before 03:41 on the 15th is 23:41 on Monday the 14th.
        QCOMPARE(ClockFormat::date(newYork.addSecs(-4 * 3600), uk), "Monday, 14 December");
        // Repeating the first call shows the reused formatter did not keep New York's offset.
        QCOMPARE(ClockFormat::time(paris, uk), "09:41");
    }
};

VANTO_TEST_GUILESS_MAIN(ClockFormatTest)
#include "ClockFormatTest.moc"
