/*
 * Tests that LiveAppServices passes each startup and quit step to the features in an
 * IslandRegistry, starts and stops the NotchManager, and drives the UpdateController. Services
 * builds real and fake collaborators as members in declaration order, so each exists before
 * anything that takes a reference to it. RecordingFeature appends "<name> <step>" for every step
 * it gets to one shared list, so the order of delivery can be compared as a whole.
 */
#include "app/LiveAppServices.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeDragPasteboard.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeIslandEnvironment.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeWorkspace.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchManager.h"
#include "settings/UpdateController.h"

#include <QTest>

namespace {

// Notes each step it is given, in one log shared with the other features.
class RecordingFeature final : public Feature {
public:
    RecordingFeature(IslandRegistry &registry, QString name, QStringList &log)
        : m_name(std::move(name)), m_log(log)
    {
        // The feature adds itself on construction; the first test relies on a destroyed feature no
        // longer receiving steps.
        registry.addFeature(*this);
    }

    void startUp(StartUpStep step) override { m_log << m_name + " " + keyOf(step); }
    void quit(QuitStep step) override { m_log << m_name + " quit " + keyOf(step); }

private:
    template <class Step> static QString keyOf(Step step)
    {
        // QMetaEnum turns the value into its enumerator name, for example StartUpStep::Battery
        // into "Battery".
        return QString::fromLatin1(QMetaEnum::fromType<Step>().valueToKey(int(step)));
    }

    QString m_name;
    // A reference, so the log must be declared before and outlive every RecordingFeature that
    // writes to it.
    QStringList &m_log;
};

}

class LiveAppServicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachStepReachesEveryFeatureInTheOrderAdded()
    {
        Services s;
        QStringList log;
        RecordingFeature first(s.registry, "first", log);
        {
            // Destroyed at the end of its block before any step is sent, so no "gone" entries may
            // appear in the log.
            RecordingFeature gone(s.registry, "gone", log);
        }
        RecordingFeature second(s.registry, "second", log);

        s.services.startUp(Feature::StartUpStep::Battery);
        s.services.quit(Feature::QuitStep::Messages);
        // Each step reaches all features in the order they were added before the next step starts.
        QCOMPARE(log,
            QStringList({"first Battery", "second Battery", "first quit Messages", "second quit Messages"}));
    }

    void theIslandsLiveFromStartToQuit()
    {
        Services s;
        s.services.startNotchManager();
        // QTRY because the hot key may be registered later from the event loop.
        QTRY_COMPARE(s.hotKey.registered.has_value(), true);
        // One controller for the single screen that the Services constructor sets.
        QCOMPARE(s.manager.controllers().size(), 1);
        s.services.stopNotchManager();
        QVERIFY(s.manager.controllers().isEmpty());
        QVERIFY(!s.hotKey.registered);
    }

    void updatesStartAtTheirStepAndCheckWhenAsked()
    {
        Services s;
        s.services.startUp(Feature::StartUpStep::Battery);
        QCOMPARE(s.http.pendingCount(), 0);
        s.services.startUp(Feature::StartUpStep::UpdateController);
        // Only the UpdateController step sends a request; the Battery step above sent none.
        QCOMPARE(s.http.pendingCount(), 1);
        // The answer carries the same version "1.0" that UpdateController was built with.
        s.http.answer("{\"version\": \"1.0\", \"url\": \"https://example.org/\"}");
        QVERIFY(!s.updates.isChecking());
        s.services.checkForUpdates();
        // checkForUpdates sends a fresh request after the first one was answered, so the count is
        // back to 1.
        QCOMPARE(s.http.pendingCount(), 1);
        QVERIFY(s.updates.isChecking());
    }

private:
    struct Services {
        FakeIslandEnvironment fakes;
        IslandRegistry registry;
        FakeScreens screens;
        FakeDragPasteboard drag;
        FakeHotKey hotKey;
        // Built from fakes, screens, drag and hotKey, which are all declared above it.
        NotchManager manager {fakes.environment(), {screens, drag, hotKey}};
        FakeHttpClient http;
        FakeClock clock;
        FakeDefaultsStore defaults;
        FakeWorkspace workspace;
        UpdateController updates {
            {http, clock, defaults, workspace}, QUrl("https://example.org/feed.json"), "1.0"};
        LiveAppServices services {registry, manager, updates};

        Services()
        {
            ScreenInfo screen;
            screen.number = 1;
            // A single 1440x900 screen with an identical visible frame.
            screen.frame = screen.visibleFrame = {0, 0, 1440, 900};
            screens.set({screen});
        }
    };
};

VANTO_TEST_MAIN(LiveAppServicesTest)
#include "LiveAppServicesTest.moc"
