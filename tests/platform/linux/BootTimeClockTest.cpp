/*
 * Checks the boot-time clock's scheduler: tasks run by deadline whatever order they were added in,
 * cancelled tasks and tasks whose owner is destroyed never run, and uptime keeps rising.
 */
#include "platform/linux/BootTimeClock.h"

#include <QTest>
#include <memory>

class BootTimeClockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scheduledTasksRunInDeadlineOrder()
    {
        BootTimeClock clock;
        QObject owner;
        QString order;
        clock.schedule(0.05, &owner, [&] { order += 'b'; });
        // Added second but due first; "ab" shows that deadlines, not the order of adding, decide.
        clock.schedule(0.01, &owner, [&] { order += 'a'; });
        QTRY_COMPARE(order, QString("ab"));
    }

    void cancelledAndOrphanedTasksDoNotRun()
    {
        BootTimeClock clock;
        QObject owner;
        auto gone = std::make_unique<QObject>();
        int runs = 0;
        const auto cancelled = clock.schedule(0.01, &owner, [&] { ++runs; });
        clock.schedule(0.01, gone.get(), [&] { ++runs; });
        bool done = false;
        // The 0.03 s task is the marker that the 0.01 s ones had their turn.
        clock.schedule(0.03, &owner, [&] { done = true; });
        clock.cancel(cancelled);
        gone.reset();
        QTRY_VERIFY(done);
        QCOMPARE(runs, 0);
    }

    void uptimeMovesForward()
    {
        BootTimeClock clock;
        const double first = clock.uptime();
        QTRY_VERIFY(clock.uptime() > first);
    }
};

VANTO_TEST_GUILESS_MAIN(BootTimeClockTest)
#include "BootTimeClockTest.moc"
