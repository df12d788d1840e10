/*
 * Drives TimerFeature through its QML views rather than its service alone. CompactIsland bundles
 * the registry, fake clock, settings, alerts and compact activity model that the feature is built
 * on. QuickViewHost loads views registered in that registry. Each test gets a fresh island,
 * feature and host from init(), and cleanup() destroys them in reverse order. One test covers the
 * compact row beside the notch and its redraw scheduling, and the other covers the tab view
 * switching between presets and controls.
 */
#include "features/live/TimerFeature.h"
#include "fakes/CompactIsland.h"
#include "fakes/FakeSound.h"
#include "fakes/QuickViewHost.h"

#include <QQuickItem>
#include <QTest>
#include <memory>

class TimerFeatureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CompactIsland> island;
    // Declared before feature, so it is destroyed after the feature that was handed a reference to
    // it.
    FakeSound sound;
    std::unique_ptr<TimerFeature> feature;
    // Not owned: points at the feature's service and is valid only between init() and cleanup().
    TimerService *timer = nullptr;
    // Declared last, so the views go before the services they show.
    std::unique_ptr<QuickViewHost> views;

    QString textOf(const QString &name) const { return views->textOf(name); }
    // Records a test failure if the named item could not be clicked.
    void click(const QString &name) { QVERIFY(views->click(name)); }

private Q_SLOTS:
    // US English is fixed so that formatted times such as "Ends at 9:25" compare as written.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        island = std::make_unique<CompactIsland>();
        feature = std::make_unique<TimerFeature>(
            island->registry, island->clock, island->settings, island->alerts, sound);
        timer = &feature->service();
        views = std::make_unique<QuickViewHost>(island->registry);
    }

    void cleanup()
    {
        // The feature goes before the island because it was built from the island's registry,
        // clock, settings and alerts.
        views.reset();
        feature.reset();
        island.reset();
    }

    void timerItemCountsDownBesideTheNotchOnlyWhileShown()
    {
        timer->start(TimerKind::Custom, 60);
        QCOMPARE(island->compact.kind(), CompactActivityModel::Kind::Timer);
        // While a timer runs, the closed island is 132 points wider than the notch.
        QCOMPARE(island->compact.closedWidth(), island->island.notchSize().width() + 132);
        // 317 is the 185-point notch width plus 132, so the row is shown at exactly its closed
        // compact width.
        QQuickItem *row = views->show(QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"),
            {{"model", QVariant::fromValue(&island->compact)}, {"notchWidth", 185.0}, {"height", 32.0}},
            QSize(317, 32));
        // QTRY_COMPARE lets the event loop run until the QML binding has produced the first text.
        QTRY_COMPARE(textOf("time"), QString("1:00"));
        QCOMPARE(findVisibleItem(row, "symbol")->property("name").toString(), QString("timer"));
        QCOMPARE(findVisibleItem(row, "time")->opacity(), 1.0);
        // After 1.01 s, 58.99 s remain, and the shown time rounds up to 0:59.
        island->clock.advance(1.01);
        QCOMPARE(textOf("time"), QString("0:59"));

        // The view model is read from the time label's parent, so the test checks the same
        // instance the view drives.
        auto *model
            = findVisibleItem(row, "time")->parentItem()->property("viewModel").value<TimerViewModel *>();
        // A redraw is pending only while the timer runs, the root item is visible and the window
        // is shown; each of those is switched off and back on below.
        QVERIFY(model && model->isRedrawPending());
        timer->pause();
        QVERIFY(!model->isRedrawPending());
        QCOMPARE(findVisibleItem(row, "symbol")->property("name").toString(), QString("pause.fill"));
        QCOMPARE(findVisibleItem(row, "time")->opacity(), 0.6);
        // Toggling through the view model resumes the service and brings back full opacity and a
        // pending redraw.
        model->togglePause();
        QVERIFY(model->isRedrawPending());
        QCOMPARE(findVisibleItem(row, "time")->opacity(), 1.0);
        views->root()->setVisible(false);
        QVERIFY(!model->isRedrawPending());
        views->root()->setVisible(true);
        QVERIFY(model->isRedrawPending());
        views->window()->hide();
        // Hiding the window goes through the window system, so the check waits for the change to
        // arrive.
        QTRY_VERIFY(!model->isRedrawPending());
        views->window()->show();
        QTRY_VERIFY(model->isRedrawPending());

        // 59 s exceeds the roughly 58.99 s that were left, so the countdown completes and the
        // compact row switches to the finished alert with one sound.
        island->clock.advance(59);
        QCOMPARE(island->compact.kind(), CompactActivityModel::Kind::Alert);
        QCOMPARE(island->alerts.current(), NotchAlert::timerFinished(TimerKind::Custom));
        QCOMPARE(sound.played.size(), 1);
        // Four more seconds lets the finished alert expire, leaving no compact activity.
        island->clock.advance(4);
        QVERIFY(!island->compact.hasActivity());
    }

    void tabOffersPresetsWhenIdleAndControlsOtherwise()
    {
        QCOMPARE(
            island->registry.tabView(NotchTab::Timer), QUrl("qrc:/Vanto/Features/Live/qml/TimerView.qml"));
        views->show(island->registry.tabView(NotchTab::Timer), {}, QSize(560, 110));
        QVERIFY(views->visibleItem("presets"));
        QVERIFY(!views->visibleItem("controls"));
        QCOMPARE(textOf("centreText"), QString("Ready"));
        QCOMPARE(textOf("caption"), QString("Timer"));
        // The ring's arc is dimmed to 0.35 while idle and drawn at 1.0 once a countdown is set.
        QCOMPARE(views->visibleItem("timerRing")->property("arcOpacity").toDouble(), 0.35);
        // The "Focus" label's text stands 8 points before the first chip.
        QQuickItem *label = views->visibleItem("focusLabel");
        // The label's text ends at its width minus its right padding, so the 8-point gap is
        // measured from the text, not from the label's box.
        const qreal labelEnd = label->width() - label->property("rightPadding").toReal();
        QCOMPARE(
            views->visibleItem("focus_0")->mapToScene({}).x() - label->mapToScene({labelEnd, 0}).x(), 8.0);

        click("focus_1");
        // The second focus chip selects the 25 + 5 preset.
        QCOMPARE(timer->focusPreset(), (FocusPreset {25, 5}));
        QVERIFY(views->visibleItem("controls"));
        QVERIFY(!views->visibleItem("presets"));
        QCOMPARE(textOf("centreText"), QString("25:00"));
        QCOMPARE(textOf("caption"), QString("Focus"));
        // Starting 25 minutes from the fake clock's start gives 9:25; startsWith leaves out the
        // locale's AM suffix.
        QVERIFY(textOf("statusText").startsWith("Ends at 9:25"));
        QCOMPARE(views->visibleItem("timerRing")->property("arcOpacity").toDouble(), 1.0);

        click("playPause");
        QCOMPARE(textOf("statusText"), QString("Paused"));
        // Pausing keeps the arc at full opacity; only the idle state dims it.
        QCOMPARE(views->visibleItem("timerRing")->property("arcOpacity").toDouble(), 1.0);
        QCOMPARE(views->visibleItem("playPause")->property("text").toString(), QString("Resume"));
        click("addMinute");
        // Adding a minute while paused raises 25:00 to 26:00.
        QCOMPARE(textOf("centreText"), QString("26:00"));
        click("reset");
        QVERIFY(timer->status().isIdle());
        click("preset_5");
        // Once idle again, preset_5 sets a 300-second total.
        QCOMPARE(timer->totalDuration(), 300.0);
    }
};

VANTO_TEST_MAIN(TimerFeatureTest)
#include "TimerFeatureTest.moc"
