/*
 * Checks that DeviceStatusFeature registers with the island registry and starts its power,
 * audio-output and screen-lock watchers at the start-up steps. It also checks that the quit steps
 * stop them, and that the feature drives the battery indicator view. init() builds a fresh
 * CompactIsland, feature and QuickViewHost for each test, and cleanup() destroys them in the
 * reverse order.
 */
#include "features/live/DeviceStatusFeature.h"
#include "fakes/CompactIsland.h"
#include "fakes/FakeAudioOutput.h"
#include "fakes/FakePowerSource.h"
#include "fakes/FakeSessionLock.h"
#include "fakes/QuickViewHost.h"

#include <QQuickItem>
#include <QTest>
#include <memory>

class DeviceStatusFeatureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CompactIsland> island;
    // These are not rebuilt by init(), so whatever one test sets on them stays set for the next.
    FakePowerSource power;
    FakeAudioOutput audio;
    FakeSessionLock lock;
    std::unique_ptr<DeviceStatusFeature> feature;
    // Declared last, so the views go before the services they show.
    std::unique_ptr<QuickViewHost> views;

    void startAll()
    {
        for (auto step : {Feature::StartUpStep::NowPlaying, Feature::StartUpStep::Battery,
                 Feature::StartUpStep::AudioOutput, Feature::StartUpStep::ScreenUnlock})
            feature->startUp(step);
    }

private Q_SLOTS:
    void init()
    {
        island = std::make_unique<CompactIsland>();
        feature = std::make_unique<DeviceStatusFeature>(island->registry, island->settings, island->alerts,
            DeviceStatusFeature::Ports {power, audio, lock});
        views = std::make_unique<QuickViewHost>(island->registry);
    }

    void cleanup()
    {
        views.reset();
        feature.reset();
        island.reset();
    }

    // A volume drop from 0.5 to 0.3 turns the compact activity into an alert 132 points wider than
    // the notch, and a lock followed by an unlock raises the unlocked alert. After the quit steps,
    // and 3 clock seconds for that alert to clear, a new lock and unlock raises nothing.
    void eachWatcherRunsFromItsStartUpStepToItsQuitStep()
    {
        QCOMPARE(island->registry.features(), QList<Feature *> {feature.get()});
        QVERIFY(!power.watching && !audio.watching);
        audio.set(AudioOutputDevice {"speakers", "Speakers", false, 0.5, false});
        startAll();
        QVERIFY(power.watching && audio.watching);

        audio.set(AudioOutputDevice {"speakers", "Speakers", false, 0.3, false});
        QCOMPARE(island->compact.kind(), CompactActivityModel::Kind::Alert);
        QCOMPARE(island->compact.closedWidth(), island->island.notchSize().width() + 132);
        lock.setLocked(true);
        lock.setLocked(false);
        QCOMPARE(island->alerts.current(), NotchAlert::unlocked());

        for (auto step : {Feature::QuitStep::NowPlaying, Feature::QuitStep::Battery,
                 Feature::QuitStep::AudioOutput, Feature::QuitStep::ScreenUnlock})
            feature->quit(step);
        QVERIFY(!power.watching && !audio.watching);
        island->clock.advance(3);
        lock.setLocked(true);
        lock.setLocked(false);
        QCOMPARE(island->alerts.current(), std::nullopt);
    }

    // The indicator stays hidden until a battery appears. 20 falls in the 13 to 37 band, so it
    // shows battery.25percent, and a missing list hides the indicator again.
    void batteryIndicatorShowsOnlyWithABattery()
    {
        startAll();
        QQuickItem *root = views->show(island->registry.batteryIndicatorView());
        QVERIFY(!root->isVisible());

        power.set(QList {PowerSourceInfo {true, 20.0, 100.0, false, false}});
        QTRY_VERIFY(root->isVisible());
        QCOMPARE(views->visibleItem("level")->property("text").toString(), QString("20%"));
        QCOMPARE(views->visibleItem("glyph")->property("name").toString(), QString("battery.25percent"));

        power.set(std::nullopt);
        QVERIFY(!root->isVisible());
    }
};

VANTO_TEST_MAIN(DeviceStatusFeatureTest)
#include "DeviceStatusFeatureTest.moc"
