/*
 * Tests how IslandRegistry holds the pluggable parts of the island and hands them on. It stores
 * the view URLs for tabs, compact sides, the battery indicator and settings sections, the action
 * callbacks, and the message hook installer. The header, view host and compact model read from it.
 * RegisteredIsland wires those consumers over the shared compact fixture. Registries are also
 * attached to QML engines, so code running in an engine can find its registry and the features
 * added to it.
 */
#include "notch/IslandRegistry.h"
#include "fakes/CompactIsland.h"
#include "notch/IslandContext.h"
#include "notch/IslandDropTarget.h"
#include "notch/NotchHeaderModel.h"
#include "notch/NotchViewHost.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The placeholder a tab shows when nothing fills it.
const QUrl emptyTab("qrc:/Vanto/Notch/qml/EmptyTabView.qml");
const QUrl emptyCompact("qrc:/Vanto/Notch/qml/EmptyCompactView.qml");

// ClockFeature and WeatherFeature differ only in type, which is what featureFor looks up by.
class ClockFeature : public Feature {
    Q_OBJECT
public:
    using Feature::Feature;
};

class WeatherFeature : public Feature {
    Q_OBJECT
public:
    using Feature::Feature;
};

// One island's models over a registry, as the application makes them.
struct RegisteredIsland : CompactIsland {
    // Members start after the CompactIsland base and in declaration order, so context exists
    // before the host that takes it.
    IslandContext context {&island};
    NotchViewHost host {island, settings, compact, context, registry};
    NotchHeaderModel header {island, registry};
};

}

class IslandRegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slotsNoFeatureFilledShowPlaceholdersOrNothing()
    {
        IslandRegistry registry;
        // An empty registry gives every tab the placeholder, and only the alert kind has a compact
        // view of its own.
        for (NotchTab tab : NotchTabs::allTabs())
            QCOMPARE(registry.tabView(tab), emptyTab);
        QCOMPARE(registry.compactSideView(CompactActivity::Kind::Alert),
            QUrl("qrc:/Vanto/Notch/qml/AlertCompactView.qml"));
        for (auto kind :
            {CompactActivity::Kind::Meeting, CompactActivity::Kind::Timer, CompactActivity::Kind::Music})
            QCOMPARE(registry.compactSideView(kind), emptyCompact);
        QVERIFY(registry.batteryIndicatorView().isEmpty());
        QVERIFY(registry.settingsSection(IslandRegistry::SettingsSection::Home).isEmpty());
        QVERIFY(registry.features().isEmpty());
        // With no provider set, these calls must do nothing.
        registry.openSettingsWindow();
        registry.receiveDroppedFiles({QUrl("file:///tmp/a")});
        registry.installMessageHook([] {});
    }

    void registeredViewsReachTheIsland()
    {
        RegisteredIsland i;
        const QUrl shelf("qrc:/Shelf.qml");
        const QUrl timer("qrc:/TimerCompact.qml");
        const QUrl battery("qrc:/Battery.qml");
        i.registry.setTabView(NotchTab::Shelf, shelf);
        i.registry.setCompactSideView(CompactActivity::Kind::Timer, timer);
        QSignalSpy batteryChanged(&i.header, &NotchHeaderModel::batteryIndicatorViewChanged);
        i.registry.setBatteryIndicatorView(battery);
        // Setting the same battery URL a second time notifies nobody, so the spy counts one
        // change.
        i.registry.setBatteryIndicatorView(battery);

        QHash<NotchTab, QUrl> views;
        for (const QVariant &tab : i.header.tabs())
            views.insert(tab.toMap().value("tab").value<NotchTab>(), tab.toMap().value("view").toUrl());
        QCOMPARE(views.value(NotchTab::Home), emptyTab);
        QCOMPARE(views.value(NotchTab::Shelf), shelf);
        // Making the timer non-idle makes the timer the compact activity, so the compact model
        // must report the timer's registered view.
        i.registry.compactSources().setTimerIsIdle(false);
        QCOMPARE(i.compact.sideView(), timer);
        QCOMPARE(i.header.batteryIndicatorView(), battery);
        QCOMPARE(batteryChanged.count(), 1);
    }

    void settingsSectionsKeepTheirSlots()
    {
        using Section = IslandRegistry::SettingsSection;
        IslandRegistry registry;
        // Sections are added out of order, and each is still read back from its own slot.
        registry.addSettingsSection(Section::Timer, QUrl("qrc:/Timer.qml"));
        registry.addSettingsSection(Section::Home, QUrl("qrc:/Home.qml"));
        QCOMPARE(registry.settingsSection(Section::Home), QUrl("qrc:/Home.qml"));
        QCOMPARE(registry.settingsSection(Section::Timer), QUrl("qrc:/Timer.qml"));
        QVERIFY(registry.settingsSection(Section::Shelf).isEmpty());
    }

    void actionsReachWhoeverProvidesThem()
    {
        RegisteredIsland i;
        int opened = 0;
        i.registry.setOpenSettingsWindow([&opened] { ++opened; });
        i.header.openSettingsWindow();
        QCOMPARE(opened, 1);

        QList<QUrl> received;
        i.registry.setDropReceiver([&received](const QList<QUrl> &files) { received << files; });
        // The view host's drop target filters the URLs before they reach the registered receiver,
        // so only the local file arrives.
        QVERIFY(i.host.dropTarget().drop(
            {QUrl("file:///tmp/a.png"), QUrl("https://example.com/")}, Qt::CopyAction));
        QCOMPARE(received, QList<QUrl> {QUrl("file:///tmp/a.png")});
    }

    void theMessageHookReachesTheInstallerInEitherOrder()
    {
        IslandRegistry registry;
        int calls = 0;
        // A hook installed before any installer exists is kept and handed over once the installer
        // is set.
        registry.installMessageHook([&calls] { ++calls; });
        IslandRegistry::MessageHook installed;
        registry.setMessageHookInstaller(
            [&installed](IslandRegistry::MessageHook hook) { installed = hook; });
        QVERIFY(installed);
        installed();
        QCOMPARE(calls, 1);

        // An empty hook reaches the installer as an empty function. A new hook then replaces it,
        // so calls goes from 1 to 11.
        registry.installMessageHook({});
        QVERIFY(!installed);
        registry.installMessageHook([&calls] { calls += 10; });
        installed();
        QCOMPARE(calls, 11);
    }

    void eachEngineFindsTheFeaturesOfItsOwnRegistry()
    {
        auto registry = std::make_unique<IslandRegistry>();
        IslandRegistry other;
        ClockFeature clock;
        registry->addFeature(clock);
        QQmlEngine engine;
        QQmlEngine unattached;
        registry->attach(engine);
        // Attaching the same engine twice leaves one working link.
        registry->attach(engine);

        QCOMPARE(IslandRegistry::of(&engine), registry.get());
        QCOMPARE(IslandRegistry::featureFor<ClockFeature>(&engine), &clock);
        // featureFor gives the engine CppOwnership of the feature, so the JavaScript collector
        // will not delete this stack object.
        QCOMPARE(QJSEngine::objectOwnership(&clock), QJSEngine::CppOwnership);
        QCOMPARE(IslandRegistry::featureFor<WeatherFeature>(&engine), nullptr);
        QCOMPARE(IslandRegistry::featureFor<ClockFeature>(&unattached), nullptr);
        QCOMPARE(IslandRegistry::of(nullptr), nullptr);

        other.attach(unattached);
        QCOMPARE(IslandRegistry::of(&unattached), &other);
        registry.reset();
        // Destroying an attached registry makes lookups through its engine return null.
        QCOMPARE(IslandRegistry::of(&engine), nullptr);
    }
};

VANTO_TEST_MAIN(IslandRegistryTest)
#include "IslandRegistryTest.moc"
