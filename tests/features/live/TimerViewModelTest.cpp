/*
 * Tests TimerViewModel over a real TimerService driven by a fake clock, with US English as the
 * default locale. It covers the remaining-time text, which rounds partial seconds up and switches
 * to hours at one hour. It also covers the centre text, caption, status line and progress fraction
 * in each state, and the preset labels. The last test covers the per-second redraw, which is
 * pending only while the model is on screen and the timer runs.
 */
#include "features/live/TimerViewModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeSound.h"
#include "features/live/TimerService.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"
#include "shared/Symbols.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

class TimerViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeDefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<NotchAlertCenter> alerts;
    // Declared before timer, so it outlives the service that holds a reference to it.
    FakeSound sound;
    std::unique_ptr<TimerService> timer;
    std::unique_ptr<TimerViewModel> model;

    QDateTime in(double seconds) const { return clock->now().addMSecs(qint64(seconds * 1000)); }

private Q_SLOTS:
    // US English is the default that the expected strings are written in; endsAtIsTheShortTime
    // changes it and puts it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        clock = std::make_unique<FakeClock>();
        defaults = std::make_unique<FakeDefaultsStore>();
        settings = std::make_unique<AppSettings>(*defaults, false);
        alerts = std::make_unique<NotchAlertCenter>(*clock);
        timer = std::make_unique<TimerService>(*clock, *settings, *alerts, sound);
        model = std::make_unique<TimerViewModel>(*timer, *clock);
    }

    void cleanup()
    {
        model.reset();
        timer.reset();
        alerts.reset();
        settings.reset();
        clock.reset();
    }

    // Seconds left before the end, and the text shown: 59.2 and 59.4 both round up to 1:00, 0.3 to
    // 0:01, only exactly 0 gives 0:00, and 3600 s switches to h:mm:ss.
    void remainingTextRoundsUp_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<QString>("text");
        QTest::newRow("90 minutes") << 5400.0 << "1:30:00";
        QTest::newRow("an hour") << 3600.0 << "1:00:00";
        QTest::newRow("59.4 s") << 59.4 << "1:00";
        QTest::newRow("59.2 s") << 59.2 << "1:00";
        QTest::newRow("4:05") << 245.0 << "4:05";
        QTest::newRow("59:59") << 3599.0 << "59:59";
        QTest::newRow("0.3 s") << 0.3 << "0:01";
        QTest::newRow("none") << 0.0 << "0:00";
    }

    void remainingTextRoundsUp()
    {
        QFETCH(double, left);
        QFETCH(QString, text);
        timer->start(TimerKind::Custom, 5400);
        // The text is asked for at the moment `left` seconds before the end of a 5400-second
        // countdown.
        QCOMPARE(model->remainingText(in(5400 - left)), text);
    }

    void idleReadsReadyAndFull()
    {
        // Idle shows zero time with a full progress of 1.0 and an empty status line.
        QCOMPARE(model->remainingText(clock->now()), QString("0:00"));
        QCOMPARE(model->centreText(), QString("Ready"));
        QCOMPARE(model->caption(), QString("Timer"));
        QCOMPARE(model->progress(), 1.0);
        QCOMPARE(model->progress(clock->now()), 1.0);
        QCOMPARE(model->statusText(), QString());
        QVERIFY(model->isIdle());
    }

    void aFocusSessionJustStarted()
    {
        // Index 1 picks the 25 + 5 preset, the second in focusPresets(); the US short time puts a
        // narrow no-break space before AM.
        model->startFocus(1);
        QCOMPARE(model->centreText(), QString("25:00"));
        QCOMPARE(model->caption(), QString("Focus"));
        QCOMPARE(model->statusText(), QString("Ends at 9:25\u202fAM"));
        // Progress is the fraction still remaining, so a fresh countdown reads 1.0.
        QCOMPARE(model->progress(), 1.0);
        QCOMPARE(model->compactSymbol(), QString("timer"));
        QCOMPARE(model->playPauseLabel(), QString("Pause"));
    }

    // The end is written as the Home clock writes the time: the locale's
    // short time, without seconds, in every locale.
    void endsAtIsTheShortTime_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("C") << QLocale::c() << "Ends at 09:25";
        QTest::newRow("UK") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "Ends at 09:25";
        QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "Ends at 9:25\u202fAM";
    }

    void endsAtIsTheShortTime()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QLocale::setDefault(locale);
        model->startFocus(1);
        const QString shown = model->statusText();
        // The default is restored before QCOMPARE, which returns on failure, so later tests always
        // run in US English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(shown, text);
    }

    void pausedFreezesTheTimeAndResumes()
    {
        // startCustom(5) is 5 minutes; 60 s later, 240 s of 300 remain, giving 4:00 and progress
        // 0.8, and 500 s of pause move neither.
        model->startCustom(5);
        clock->advance(60);
        model->togglePause();
        QCOMPARE(model->statusText(), QString("Paused"));
        QCOMPARE(model->playPauseSymbol(), QString("play.fill"));
        QCOMPARE(model->playPauseLabel(), QString("Resume"));
        QCOMPARE(model->compactSymbol(), QString("pause.fill"));
        // Every symbol name the model shows must resolve to a drawable path.
        for (const QString &name : {model->compactSymbol(), model->playPauseSymbol(), QString("timer")})
            QVERIFY(!Symbols::path(name).isEmpty());
        clock->advance(500);
        QCOMPARE(model->remainingText(clock->now()), QString("4:00"));
        QCOMPARE(model->progress(clock->now()), 0.8);
        model->togglePause();
        // Resuming runs the stored 240 s from the current time.
        QCOMPARE(timer->status(), TimerStatus::running(in(240)));
    }

    void addingAMinuteRaisesTheFraction()
    {
        // Ten minutes, 300 s in: progress 0.5; a minute more gives 360 of 660 s, about 0.545.
        model->startCustom(10);
        clock->advance(300);
        const double before = model->progress(clock->now());
        model->addMinute();
        QCOMPARE(model->remainingText(clock->now()), QString("6:00"));
        QVERIFY(model->progress(clock->now()) > before);
        model->reset();
        QVERIFY(model->isIdle());
    }

    void captionCountsFinishedSessionsWhenIdle()
    {
        // Index 0 is 15 + 3: after 15 minutes the caption reads Break, and after the 3-minute
        // break the idle caption counts one finished session.
        model->startFocus(0);
        clock->advance(15 * 60);
        QCOMPARE(model->caption(), QString("Break"));
        clock->advance(3 * 60);
        QCOMPARE(model->centreText(), QString("Ready"));
        QCOMPARE(model->caption(), QString("1 done"));
    }

    void labels()
    {
        QStringList presets;
        for (const QVariant &preset : model->customPresets())
            presets << preset.toMap().value("label").toString();
        // Sixty minutes is labelled "1 h", not "60 min".
        QCOMPARE(presets, QStringList({"1 min", "5 min", "10 min", "15 min", "30 min", "1 h"}));
        QStringList chips;
        for (const QVariant &preset : model->focusPresets())
            chips << preset.toMap().value("chip").toString();
        QCOMPARE(chips, QStringList({"15 + 3", "25 + 5", "50 + 10", "90 + 15"}));
        QCOMPARE(TimerViewModel::focusDescription({25, 5}), QString("25 min focus, then a 5 min break"));
    }

    // Each redraw falls when the shown second changes; off screen or not
    // running, nothing is pending at all.
    void redrawsEachSecondOnlyWhileOnScreenAndRunning()
    {
        QSignalSpy time(model.get(), &TimerViewModel::timeChanged);
        // One minute; nothing is pending until the model is put on screen.
        model->startCustom(1);
        QVERIFY(!model->isRedrawPending());
        model->setOnScreen(true);
        QVERIFY(model->isRedrawPending());
        time.clear();
        // The shown time falls from 1:00 to 0:50, since 49.5 s rounds up, which is ten changes of
        // the shown second.
        clock->advance(10.5);
        QCOMPARE(time.count(), 10);
        QCOMPARE(model->timeText(), QString("0:50"));

        // 30.4 s shows 0:31; after 0.45 s, 29.95 s shows 0:30, which is exactly one change.
        timer->start(TimerKind::Custom, 30.4);
        time.clear();
        clock->advance(0.45);
        QCOMPARE(time.count(), 1);
        QCOMPARE(model->timeText(), QString("0:30"));

        // Pausing cancels the pending redraw, and so does going off screen while running; five
        // seconds then emit nothing.
        model->togglePause();
        QVERIFY(!model->isRedrawPending());
        model->togglePause();
        model->setOnScreen(false);
        QVERIFY(!model->isRedrawPending());
        time.clear();
        clock->advance(5);
        QCOMPARE(time.count(), 0);
    }
};

VANTO_TEST_GUILESS_MAIN(TimerViewModelTest)
#include "TimerViewModelTest.moc"
