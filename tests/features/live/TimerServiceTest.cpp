/*
 * Unit tests for TimerService on a fake clock, with fresh settings, alert centre, sound and
 * service built in init(). The service counts down toward an end date. At the end it plays its
 * finished sound unless the setting turns sound off, and it posts a timerFinished alert that is
 * gone 4 seconds later. A focus start with a preset runs straight into its break and counts
 * completed sessions. Pausing stores the remaining seconds instead of an end date, and
 * scheduleCompletion() runs the timer toward a given date again.
 */
#include "features/live/TimerService.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeSound.h"
#include "features/live/TimerCompactSource.h"
#include "notch/CompactActivitySources.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

class TimerServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeDefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<NotchAlertCenter> alerts;
    std::unique_ptr<FakeSound> sound;
    std::unique_ptr<TimerService> timer;

    // Converts a number of seconds from the fake clock's now into an absolute time, truncated to
    // milliseconds.
    QDateTime in(double seconds) const { return clock->now().addMSecs(qint64(seconds * 1000)); }

    // Every field checked here returns to its default whenever the timer goes idle, whether by
    // completion or by reset.
    void verifyIdle()
    {
        QVERIFY(timer->status().isIdle());
        QCOMPARE(timer->kind(), TimerKind::Custom);
        QCOMPARE(timer->focusPreset(), std::nullopt);
        QCOMPARE(timer->totalDuration(), 0.0);
        QVERIFY(!timer->hasPendingCompletion());
    }

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<FakeClock>();
        defaults = std::make_unique<FakeDefaultsStore>();
        settings = std::make_unique<AppSettings>(*defaults, false);
        alerts = std::make_unique<NotchAlertCenter>(*clock);
        sound = std::make_unique<FakeSound>();
        timer = std::make_unique<TimerService>(*clock, *settings, *alerts, *sound);
    }

    void cleanup()
    {
        // The timer goes first because it holds references to the alerts, settings and clock.
        timer.reset();
        alerts.reset();
        settings.reset();
        clock.reset();
    }

    void customCountdownEndsWithSoundAndAlert()
    {
        timer->start(TimerKind::Custom, 300);
        QCOMPARE(timer->status(), TimerStatus::running(in(300)));
        QCOMPARE(timer->totalDuration(), 300.0);
        // At 299.9 s the timer is still running; the final 0.1 s reaches the end date exactly, and
        // completion fires then.
        clock->advance(299.9);
        QVERIFY(timer->status().isRunning());
        QVERIFY(sound->played.isEmpty());
        clock->advance(0.1);
        verifyIdle();
        QCOMPARE(sound->played.size(), 1);
        QCOMPARE(sound->played.first().first, QString::fromLatin1(TimerService::finishedSound));
        // The sound is played with 0.5 as the second value of its record.
        QCOMPARE(sound->played.first().second, 0.5);
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::Custom));
        clock->advance(4);
        // The finished alert has expired 4 s after completion.
        QCOMPARE(alerts->current(), std::nullopt);
    }

    void focusSessionRunsIntoItsBreakThenIdles()
    {
        // The spy shows that completedFocusSessionsChanged fires once, when focus ends, and not
        // again when the break ends.
        QSignalSpy sessions(timer.get(), &TimerService::completedFocusSessionsChanged);
        timer->startFocus({25, 5});
        QCOMPARE(timer->kind(), TimerKind::Focus);
        // 1500 s is the 25-minute focus; completion immediately starts a 300-second short break
        // and keeps the preset.
        clock->advance(1500);
        QCOMPARE(timer->kind(), TimerKind::ShortBreak);
        QCOMPARE(timer->status(), TimerStatus::running(in(300)));
        QCOMPARE(timer->totalDuration(), 300.0);
        QCOMPARE(timer->completedFocusSessions(), 1);
        QCOMPARE(sessions.count(), 1);
        QCOMPARE(timer->focusPreset(), (FocusPreset {25, 5}));
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::Focus));
        clock->advance(300);
        // The break's end leaves the timer idle with the session count still at 1; one sound
        // played per completion gives 2.
        verifyIdle();
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::ShortBreak));
        QCOMPARE(timer->completedFocusSessions(), 1);
        QCOMPARE(sound->played.size(), 2);
    }

    void focusWithoutPresetGoesIdle()
    {
        // Focus started through start() has no preset, so no break follows and no session is
        // counted.
        timer->start(TimerKind::Focus, 60);
        clock->advance(60);
        verifyIdle();
        QCOMPARE(timer->completedFocusSessions(), 0);
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::Focus));
    }

    void pauseAddMinuteAndResume()
    {
        // On an idle timer, pause() and addMinute() change nothing.
        timer->pause();
        timer->addMinute();
        verifyIdle();

        timer->start(TimerKind::Custom, 120);
        clock->advance(30);
        // 30 s into a 120-second run, 90 s remain; a minute more gives 150 s remaining and a
        // 180-second total.
        timer->addMinute();
        QCOMPARE(timer->status(), TimerStatus::running(in(150)));
        QCOMPARE(timer->totalDuration(), 180.0);

        // Pausing stores the 150 s remaining and drops the pending completion; a second pause
        // leaves that unchanged.
        timer->pause();
        QCOMPARE(timer->status(), TimerStatus::paused(150));
        QVERIFY(!timer->hasPendingCompletion());
        timer->pause();
        QCOMPARE(timer->status(), TimerStatus::paused(150));

        QSignalSpy total(timer.get(), &TimerService::totalDurationChanged);
        // While paused, a minute is added to both remaining (150 to 210) and total (180 to 240),
        // with one totalDurationChanged.
        timer->addMinute();
        QCOMPARE(timer->status(), TimerStatus::paused(210));
        QCOMPARE(timer->totalDuration(), 240.0);
        QCOMPARE(total.count(), 1);

        // A paused timer does not move with the clock.
        clock->advance(1000);
        QCOMPARE(timer->status(), TimerStatus::paused(210));

        // Scheduling resumes the timer toward the given date; at 209 s it still runs, and at 210 s
        // it completes.
        timer->scheduleCompletion(in(210));
        clock->advance(209);
        QVERIFY(timer->status().isRunning());
        clock->advance(1);
        verifyIdle();
    }

    void aReplacedCountdownNeverFires_data()
    {
        QTest::addColumn<bool>("startFocusFirst");
        QTest::newRow("custom over custom") << false;
        QTest::newRow("custom over focus clears the preset") << true;
    }

    // A second start() replaces the first countdown. The old end passes with no sound or alert,
    // and any focus preset is dropped, so no break or session follows.
    void aReplacedCountdownNeverFires()
    {
        QFETCH(bool, startFocusFirst);
        if (startFocusFirst)
            timer->startFocus({15, 3});
        else
            timer->start(TimerKind::Custom, 60);
        clock->advance(10);
        timer->start(TimerKind::Custom, 600);
        QCOMPARE(timer->focusPreset(), std::nullopt);
        // 10 s + 590 s is 600 s after the first start, leaving 10 s of the new 600-second
        // countdown.
        clock->advance(590);
        QCOMPARE(timer->status(), TimerStatus::running(in(10)));
        QVERIFY(sound->played.isEmpty());
        QCOMPARE(alerts->current(), std::nullopt);
        clock->advance(10);
        verifyIdle();
        QCOMPARE(timer->completedFocusSessions(), 0);
    }

    void resetDuringABreakKeepsTheCount()
    {
        timer->startFocus({25, 5});
        // Ten seconds into the break, reset() goes idle but keeps the focus session; the break's
        // old end then plays no second sound.
        clock->advance(1500 + 10);
        timer->reset();
        verifyIdle();
        QCOMPARE(timer->completedFocusSessions(), 1);
        clock->advance(1000);
        QCOMPARE(sound->played.size(), 1);
    }

    void silentWhenTheSoundIsOff()
    {
        settings->setPlaysTimerSound(false);
        timer->start(TimerKind::Custom, 5);
        clock->advance(5);
        QVERIFY(sound->played.isEmpty());
        // With sound off, completion still posts the alert.
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::Custom));
    }

    void aSuspendPastTheEndCompletesOnResume()
    {
        timer->start(TimerKind::Custom, 1500);
        // The fake clock is suspended 2000 s, past the 1500 s end, and the timer is idle as soon
        // as that returns.
        clock->suspend(2000);
        verifyIdle();
        QCOMPARE(alerts->current(), NotchAlert::timerFinished(TimerKind::Custom));
    }

    void anEndDateInThePastCompletesAtOnce()
    {
        timer->start(TimerKind::Custom, 60);
        timer->pause();
        // An end date 30 s in the past completes as soon as the clock is next advanced, even by
        // zero.
        timer->scheduleCompletion(in(-30));
        clock->advance(0);
        verifyIdle();
    }

    void compactSourceFollowsIdleness()
    {
        CompactActivitySources sources;
        // The compact source mirrors the service's idleness into the sources object; paused counts
        // as not idle.
        TimerCompactSource source(*timer, sources);
        QVERIFY(sources.timerIsIdle());
        timer->start(TimerKind::Custom, 60);
        QVERIFY(!sources.timerIsIdle());
        timer->pause();
        QVERIFY(!sources.timerIsIdle());
        timer->reset();
        QVERIFY(sources.timerIsIdle());
    }
};

VANTO_TEST_GUILESS_MAIN(TimerServiceTest)
#include "TimerServiceTest.moc"
