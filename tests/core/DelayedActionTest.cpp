/*
 * Checks DelayedAction, a one-shot delayed call over FakeClock that is tied to an owner QObject,
 * and checks the clock's own ordering. advance moves time forward and runs the tasks that fall
 * due. start replaces any pending action. Calling cancel, destroying the action or destroying the
 * owner stops a pending action from running.
 */
#include "core/DelayedAction.h"
#include "fakes/FakeClock.h"

#include <QTest>
#include <memory>

class DelayedActionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterItsDelay()
    {
        FakeClock clock;
        QObject owner;
        DelayedAction action(clock, &owner);
        int runs = 0;
        action.start(1.5, [&] { ++runs; });
        // At 1.49 of 1.5 seconds the action is not due yet. The further 0.01 reaches the deadline
        // exactly, and the action runs there.
        clock.advance(1.49);
        QCOMPARE(runs, 0);
        QVERIFY(action.isPending());
        clock.advance(0.01);
        QCOMPARE(runs, 1);
        QVERIFY(!action.isPending());
        clock.advance(10);
        QCOMPARE(runs, 1);
    }

    void startingAgainCancelsThePendingOne()
    {
        FakeClock clock;
        QObject owner;
        DelayedAction action(clock, &owner);
        QStringList ran;
        action.start(1, [&] { ran << "first"; });
        clock.advance(0.5);
        // Restarting at 0.5 moves the deadline to 1.5. At 1.4 nothing has run, and the first
        // action never runs.
        action.start(1, [&] { ran << "second"; });
        clock.advance(0.9);
        QVERIFY(ran.isEmpty());
        clock.advance(0.1);
        QCOMPARE(ran, QStringList {"second"});
    }

    void cancelledOrOwnerGoneDoesNothing()
    {
        FakeClock clock;
        int runs = 0;
        QObject owner;
        DelayedAction cancelled(clock, &owner);
        cancelled.start(1, [&] { ++runs; });
        cancelled.cancel();

        auto gone = std::make_unique<QObject>();
        DelayedAction orphan(clock, gone.get());
        orphan.start(1, [&] { ++runs; });
        gone.reset();

        clock.advance(2);
        QCOMPARE(runs, 0);
    }

    void destroyingTheActionCancelsIt()
    {
        FakeClock clock;
        QObject owner;
        int runs = 0;
        {
            DelayedAction action(clock, &owner);
            action.start(1, [&] { ++runs; });
        }
        clock.advance(2);
        QCOMPARE(runs, 0);
        // hasPending shows that destroying the action takes its task off the clock, not just skips
        // it.
        QVERIFY(!clock.hasPending());
    }

    void countsThroughSuspend()
    {
        FakeClock clock;
        QObject owner;
        DelayedAction action(clock, &owner);
        int runs = 0;
        const double uptimeBefore = clock.uptime();
        action.start(6, [&] { ++runs; });
        // Suspending for an hour leaves uptime unchanged but still fires the 6-second action, so
        // the delay also counts time spent suspended.
        clock.suspend(3600);
        QCOMPARE(runs, 1);
        QCOMPARE(clock.uptime(), uptimeBefore);
    }

    void anActionMayRearmItself()
    {
        FakeClock clock;
        QObject owner;
        DelayedAction action(clock, &owner);
        QList<double> times;
        // stage starts the action again from inside its own run. The third run comes 0.18 after
        // the first, two delays of 0.09, so each restart counts from the moment it ran. A single
        // advance also runs the tasks scheduled while it was advancing.
        std::function<void()> stage = [&] {
            times << clock.uptime();
            if (times.size() < 3)
                action.start(0.09, stage);
        };
        action.start(0.09, stage);
        clock.advance(1);
        QCOMPARE(times.size(), 3);
        QVERIFY(qFuzzyCompare(times[2] - times[0], 0.18));
    }

    void dueTasksRunInDeadlineThenInsertionOrder()
    {
        FakeClock clock;
        QObject owner;
        QString order;
        // c is scheduled first but falls due later. a and b share deadline 1 and run in the order
        // they were added.
        clock.schedule(2, &owner, [&] { order += 'c'; });
        clock.schedule(1, &owner, [&] { order += 'a'; });
        clock.schedule(1, &owner, [&] { order += 'b'; });
        clock.advance(5);
        QCOMPARE(order, QString("abc"));
    }
};

VANTO_TEST_GUILESS_MAIN(DelayedActionTest)
#include "DelayedActionTest.moc"
