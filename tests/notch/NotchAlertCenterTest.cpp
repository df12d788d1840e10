/*
 * Tests how NotchAlertCenter shows one alert at a time and clears it after a duration measured on
 * a fake clock. currentChanged fires when the shown alert changes or clears. Showing a different
 * alert restarts the countdown, while showing an equal alert only extends it and does not notify.
 * The tests also check alert equality and that a destroyed center leaves no timer pending.
 */
#include "notch/NotchAlertCenter.h"
#include "fakes/FakeClock.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

class NotchAlertCenterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clearsAfterItsDuration()
    {
        FakeClock clock;
        NotchAlertCenter center(clock);
        QSignalSpy changed(&center, &NotchAlertCenter::currentChanged);
        center.show(NotchAlert::unlocked(), 2.5);
        QCOMPARE(center.current(), NotchAlert::unlocked());
        // At 2.49 of a 2.5 duration the alert is still shown; it clears at exactly 2.5.
        clock.advance(2.49);
        QVERIFY(center.current());
        clock.advance(0.01);
        QCOMPARE(center.current(), std::nullopt);
        // The two changes are the show and the clearing.
        QCOMPARE(changed.count(), 2);
    }

    void aNewAlertReplacesTheShownOneAndRestartsTheDismissal()
    {
        FakeClock clock;
        NotchAlertCenter center(clock);
        center.show(NotchAlert::charging(80), 3);
        clock.advance(1);
        center.show(NotchAlert::headphonesConnected(HeadphoneKind::AirPodsPro), 3);
        QCOMPARE(center.current(), NotchAlert::headphonesConnected(HeadphoneKind::AirPodsPro));
        // The new alert was shown at time 1 for 3, so it clears at 4: it is still there at 3.5 and
        // gone at 4.
        clock.advance(2.5);
        QVERIFY(center.current());
        clock.advance(0.5);
        QCOMPARE(center.current(), std::nullopt);
    }

    void theSameAlertExtendsWithoutNotifying()
    {
        FakeClock clock;
        NotchAlertCenter center(clock);
        const auto alert = NotchAlert::volume({0.5, false});
        center.show(alert, 1.5);
        QSignalSpy changed(&center, &NotchAlertCenter::currentChanged);
        clock.advance(1);
        // Re-showing at time 1 moves the end from 1.5 to 2.5 without a signal; the one change
        // counted is the clearing at 2.5.
        center.show(alert, 1.5);
        QCOMPARE(changed.count(), 0);
        clock.advance(1);
        QVERIFY(center.current());
        clock.advance(0.5);
        QCOMPARE(center.current(), std::nullopt);
        QCOMPARE(changed.count(), 1);
    }

    void alertsCompareKindAndPayload()
    {
        QCOMPARE(NotchAlert::volume({0.5, false}), NotchAlert::volume({0.5, false}));
        QVERIFY(NotchAlert::volume({0.5, false}) != NotchAlert::volume({0.5, true}));
        QVERIFY(NotchAlert::timerFinished(TimerKind::Focus) != NotchAlert::timerFinished(TimerKind::Custom));
        QVERIFY(NotchAlert::charging(0) != NotchAlert::unlocked());
    }

    void aDestroyedCenterRunsNoDismissal()
    {
        FakeClock clock;
        auto center = std::make_unique<NotchAlertCenter>(clock);
        center->show(NotchAlert::addedToShelf(), 4);
        center.reset();
        clock.advance(5);
        // The pending dismissal is cancelled when the center is destroyed, not run later against
        // it.
        QVERIFY(!clock.hasPending());
    }
};

VANTO_TEST_GUILESS_MAIN(NotchAlertCenterTest)
#include "NotchAlertCenterTest.moc"
