/*
 * Checks that the unlock watcher posts the "unlocked" notch alert on each lock-then-unlock of the
 * fake session lock. The alert clears after 2.5 seconds on the fake clock. The show-unlock setting
 * is read when the unlock happens, not when the watcher starts. After stop() the watcher no longer
 * reacts to the lock.
 */
#include "features/live/ScreenUnlockWatcher.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeSessionLock.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"

#include <QTest>

class ScreenUnlockWatcherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unlockAlertsByTheSwitchReadAtTheEvent()
    {
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        NotchAlertCenter alerts(clock);
        FakeSessionLock lock;
        ScreenUnlockWatcher watcher(lock, settings, alerts);
        watcher.start();
        // start() is called twice here, and the single alert checked below must still hold.
        watcher.start();

        // Locking alone posts nothing; only the return to unlocked does.
        lock.setLocked(true);
        QCOMPARE(alerts.current(), std::nullopt);
        lock.setLocked(false);
        QCOMPARE(alerts.current(), NotchAlert::unlocked());
        // 2.49 s keeps the alert shown and 0.01 s more reaches 2.5 s, so the alert lasts exactly
        // 2.5 seconds.
        clock.advance(2.49);
        QVERIFY(alerts.current());
        clock.advance(0.01);
        QCOMPARE(alerts.current(), std::nullopt);

        settings.setShowsUnlockAlert(false);
        lock.setLocked(true);
        lock.setLocked(false);
        QCOMPARE(alerts.current(), std::nullopt);

        settings.setShowsUnlockAlert(true);
        lock.setLocked(true);
        lock.setLocked(false);
        QCOMPARE(alerts.current(), NotchAlert::unlocked());
        // Three seconds lets this alert expire, so the check after stop() cannot see a leftover
        // alert.
        clock.advance(3);

        watcher.stop();
        lock.setLocked(true);
        lock.setLocked(false);
        QCOMPARE(alerts.current(), std::nullopt);
    }
};

VANTO_TEST_GUILESS_MAIN(ScreenUnlockWatcherTest)
#include "ScreenUnlockWatcherTest.moc"
