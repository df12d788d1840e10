/*
 * Raises SIGTERM, SIGINT and SIGHUP in this process and expects TerminationSignals to emit
 * received once, with that signal's number, picked up by the event loop that QTRY spins.
 */
#include "platform/linux/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalArrivesOnTheMainLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalArrivesOnTheMainLoop()
    {
        QFETCH(int, signalNumber);
        TerminationSignals signals;
        QSignalSpy spy(&signals, &TerminationSignals::received);
        // Without the object's handler these signals would end the test process by default.
        std::raise(signalNumber);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), signalNumber);
    }
};

VANTO_TEST_GUILESS_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
