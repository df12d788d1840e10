/*
 * Tests AppSettings over a FakeDefaultsStore. It covers the table of stored keys and their order,
 * the defaults loaded from an empty store, and how stored values of the wrong kind or out of range
 * load. It also covers what each setter writes and derived values such as the expanded content
 * height and the target screens. Each test builds its own store. The store's writes list records
 * every key written, or "-key" for a removal. Building a second AppSettings over the same store
 * shows what loads back. The second constructor argument picks the display-mode default: true
 * gives notchedScreenOnly, false mainScreen.
 */
#include "shared/AppSettings.h"
#include "fakes/FakeDefaultsStore.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

using Assign = void (*)(AppSettings &);

// Listed in the exact order storedSettings returns its rows, so reordering the table fails the
// first test.
const QStringList allKeys {"theme", "islandWidth", "islandHeight", "cornerRadius", "notchDisplayMode",
    "islandShortcut", "hoverOpenSpeed", "playsHaptics", "showsTimerInNotch", "playsTimerSound",
    "showsSearchBar", "searchEngine", "showsAppShortcuts", "appShortcutPaths", "keepsClipboardHistory",
    "showsMessages", "opensIslandForMessages", "showsMusicInNotch", "showsMeetingReminders",
    "showsChargingAlert", "showsVolumeInNotch", "showsHeadphonesAlert", "showsUnlockAlert",
    "addsScreenshotsToShelf", "showsWeather", "weatherCityName", "weatherLatitude", "weatherLongitude"};

// Every default in its stored form, where the screens report notches; the
// weather city and coordinates are absent.
const QJsonObject defaults {{"theme", "aurora"}, {"islandWidth", 620}, {"islandHeight", 130},
    {"cornerRadius", 28}, {"notchDisplayMode", "notchedScreenOnly"}, {"islandShortcut", "controlOptionSpace"},
    {"hoverOpenSpeed", "normal"}, {"playsHaptics", true}, {"showsTimerInNotch", true},
    {"playsTimerSound", true}, {"showsSearchBar", false}, {"searchEngine", "google"},
    {"showsAppShortcuts", false}, {"appShortcutPaths", QJsonArray()}, {"keepsClipboardHistory", true},
    {"showsMessages", true}, {"opensIslandForMessages", true}, {"showsMusicInNotch", true},
    {"showsMeetingReminders", true}, {"showsChargingAlert", true}, {"showsVolumeInNotch", true},
    {"showsHeadphonesAlert", true}, {"showsUnlockAlert", true}, {"addsScreenshotsToShelf", true},
    {"showsWeather", true}};

// Linear search over the stored rows; a missing key aborts the whole run with qFatal instead of
// returning null.
const StoredSettingRow *rowOf(const AppSettings &settings, const QString &key)
{
    for (const StoredSettingRow *row : settings.storedSettings()) {
        if (row->key() == key)
            return row;
    }
    qFatal("No setting is stored under %s", qPrintable(key));
}

}

class AppSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableHoldsEveryKeyOnceInTheStoredOrder()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        QStringList keys;
        for (const StoredSettingRow *row : settings.storedSettings())
            keys << row->key();
        QCOMPARE(keys, allKeys);
        QStringList names = allKeys;
        // The exposed setting names match the stored keys except that notchDisplayMode appears as
        // displayMode.
        names.replace(names.indexOf("notchDisplayMode"), "displayMode");
        QCOMPARE(settings.settingNames(), names);
    }

    void emptyStoreLoadsEveryDefault()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        for (const StoredSettingRow *row : settings.storedSettings())
            QCOMPARE(row->storedValue(), defaults.value(row->key()));
        QCOMPARE(settings.displayMode(), NotchDisplayMode::notchedScreenOnly);
        // Loading defaults writes nothing back to the store.
        QVERIFY(store.writes.isEmpty());
    }

    // A number of the wrong kind reads as 0, which is below every lower bound.
    void aValueOfTheWrongKindLoadsTheDefault()
    {
        QJsonObject stored;
        for (const QString &key : allKeys)
            stored.insert(key, QJsonObject {{"value", 1}});
        FakeDefaultsStore store(stored);
        AppSettings settings(store, true);
        const QJsonObject lowerBounds {{"islandWidth", 560}, {"islandHeight", 110}, {"cornerRadius", 8}};
        for (const StoredSettingRow *row : settings.storedSettings()) {
            // Keys absent from defaults, the weather city and coordinates, give an undefined
            // value, so those rows must load as absent.
            const QJsonValue expected = lowerBounds.contains(row->key()) ? lowerBounds.value(row->key())
                                                                         : defaults.value(row->key());
            QVERIFY2(row->storedValue() == expected, qPrintable(row->key()));
        }
        QVERIFY(store.writes.isEmpty());
    }

    void everySettingIsWrittenUnderItsKeyAndLoadsBack_data()
    {
        QTest::addColumn<QString>("key");
        // Assign is a plain function pointer, so only lambdas without captures can fill this
        // column.
        QTest::addColumn<Assign>("assign");
        // Each row pairs a stored key with a setter that assigns a value different from that key's
        // default.
        const auto row = [](const char *key, Assign assign) { QTest::newRow(key) << QString(key) << assign; };
        row("theme", [](AppSettings &s) { s.setTheme(NotchTheme::lime); });
        row("islandWidth", [](AppSettings &s) { s.setIslandWidth(700); });
        row("islandHeight", [](AppSettings &s) { s.setIslandHeight(150); });
        row("cornerRadius", [](AppSettings &s) { s.setCornerRadius(12); });
        row("notchDisplayMode", [](AppSettings &s) { s.setDisplayMode(NotchDisplayMode::allScreens); });
        row("islandShortcut", [](AppSettings &s) { s.setIslandShortcut(IslandShortcut::optionSpace); });
        row("hoverOpenSpeed", [](AppSettings &s) { s.setHoverOpenSpeed(HoverOpenSpeed::relaxed); });
        row("playsHaptics", [](AppSettings &s) { s.setPlaysHaptics(false); });
        row("showsTimerInNotch", [](AppSettings &s) { s.setShowsTimerInNotch(false); });
        row("playsTimerSound", [](AppSettings &s) { s.setPlaysTimerSound(false); });
        row("showsSearchBar", [](AppSettings &s) { s.setShowsSearchBar(true); });
        row("searchEngine", [](AppSettings &s) { s.setSearchEngine(SearchEngine::bing); });
        row("showsAppShortcuts", [](AppSettings &s) { s.setShowsAppShortcuts(true); });
        row("appShortcutPaths", [](AppSettings &s) { s.setAppShortcutPaths({"/a.desktop", "/b.desktop"}); });
        row("keepsClipboardHistory", [](AppSettings &s) { s.setKeepsClipboardHistory(false); });
        row("showsMessages", [](AppSettings &s) { s.setShowsMessages(false); });
        row("opensIslandForMessages", [](AppSettings &s) { s.setOpensIslandForMessages(false); });
        row("showsMusicInNotch", [](AppSettings &s) { s.setShowsMusicInNotch(false); });
        row("showsMeetingReminders", [](AppSettings &s) { s.setShowsMeetingReminders(false); });
        row("showsChargingAlert", [](AppSettings &s) { s.setShowsChargingAlert(false); });
        row("showsVolumeInNotch", [](AppSettings &s) { s.setShowsVolumeInNotch(false); });
        row("showsHeadphonesAlert", [](AppSettings &s) { s.setShowsHeadphonesAlert(false); });
        row("showsUnlockAlert", [](AppSettings &s) { s.setShowsUnlockAlert(false); });
        row("addsScreenshotsToShelf", [](AppSettings &s) { s.setAddsScreenshotsToShelf(false); });
        row("showsWeather", [](AppSettings &s) { s.setShowsWeather(false); });
        row("weatherCityName", [](AppSettings &s) { s.setWeatherCityName(QString("Lyon")); });
        row("weatherLatitude", [](AppSettings &s) { s.setWeatherLatitude(45.76); });
        row("weatherLongitude", [](AppSettings &s) { s.setWeatherLongitude(4.84); });
    }

    void everySettingIsWrittenUnderItsKeyAndLoadsBack()
    {
        QFETCH(QString, key);
        QFETCH(Assign, assign);
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        assign(settings);
        // A setter writes only its own key, exactly once.
        QCOMPARE(store.writes, QStringList {key});
        const QJsonValue written = store.values().value(key);
        // The value must differ from the default, or the reload below could pass by loading the
        // default.
        QVERIFY(written != defaults.value(key));
        QCOMPARE(rowOf(settings, key)->storedValue(), written);
        // A fresh instance over the same store must read the written value back.
        AppSettings reloaded(store, true);
        QCOMPARE(rowOf(reloaded, key)->storedValue(), written);
    }

    void withoutNotchInformationTheMainScreenIsTheDefault()
    {
        FakeDefaultsStore empty;
        QCOMPARE(AppSettings(empty, false).displayMode(), NotchDisplayMode::mainScreen);
        FakeDefaultsStore stored({{"notchDisplayMode", "allScreens"}});
        // Without notch information, a stored mode still overrides the mainScreen default.
        QCOMPARE(AppSettings(stored, false).displayMode(), NotchDisplayMode::allScreens);
    }

    void loadRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QVariant>("expected");

        // Width 1000 clamps to the upper bound 820, and the text "700" parses to 700. Text that is
        // not a finite number, and a list, reads as 0 and clamps to the lower bound 560, not the
        // default 620.
        QTest::newRow("width above range") << "islandWidth" << QJsonValue(1000) << QVariant(820.0);
        QTest::newRow("width as text") << "islandWidth" << QJsonValue("700") << QVariant(700.0);
        QTest::newRow("width non-numeric text") << "islandWidth" << QJsonValue("abc") << QVariant(560.0);
        QTest::newRow("width nan text") << "islandWidth" << QJsonValue("nan") << QVariant(560.0);
        QTest::newRow("width inf text") << "islandWidth" << QJsonValue("inf") << QVariant(560.0);
        QTest::newRow("width list") << "islandWidth" << QJsonValue(QJsonArray {1}) << QVariant(560.0);
        QTest::newRow("height below range") << "islandHeight" << QJsonValue(10) << QVariant(110.0);
        QTest::newRow("radius below range") << "cornerRadius" << QJsonValue(2) << QVariant(8.0);
        QTest::newRow("radius in range") << "cornerRadius" << QJsonValue(12.5) << QVariant(12.5);
        // Theme names are case-sensitive: "Ocean" falls back to the default aurora.
        QTest::newRow("theme wrong case") << "theme" << QJsonValue("Ocean") << QVariant("aurora");
        QTest::newRow("theme") << "theme" << QJsonValue("ocean") << QVariant("ocean");
        QTest::newRow("theme as number") << "theme" << QJsonValue(3) << QVariant("aurora");
        QTest::newRow("display mode")
            << "notchDisplayMode" << QJsonValue("allScreens") << QVariant("allScreens");
        // Numeric switches read any non-zero number as on, so 2 gives true, while the text "true"
        // does not read as on.
        QTest::newRow("switch 1") << "playsHaptics" << QJsonValue(1) << QVariant(true);
        QTest::newRow("switch 0") << "playsHaptics" << QJsonValue(0) << QVariant(false);
        QTest::newRow("switch 2") << "playsHaptics" << QJsonValue(2) << QVariant(true);
        QTest::newRow("switch text") << "showsSearchBar" << QJsonValue("true") << QVariant(false);
        QTest::newRow("switch false") << "showsWeather" << QJsonValue(false) << QVariant(false);
        // An empty QVariant means the optional value loads as absent; readBack maps an empty
        // optional to it.
        QTest::newRow("latitude as text") << "weatherLatitude" << QJsonValue("48.85") << QVariant();
        QTest::newRow("latitude") << "weatherLatitude" << QJsonValue(48.85) << QVariant(48.85);
        QTest::newRow("city") << "weatherCityName" << QJsonValue("Paris") << QVariant("Paris");
        QTest::newRow("city as number") << "weatherCityName" << QJsonValue(7) << QVariant();
        QTest::newRow("paths") << "appShortcutPaths" << QJsonValue(QJsonArray {"/a", "/b"})
                               << QVariant(QStringList {"/a", "/b"});
        // One non-string element discards the whole list rather than keeping "/a".
        QTest::newRow("paths with a number")
            << "appShortcutPaths" << QJsonValue(QJsonArray {"/a", 1}) << QVariant(QStringList {});
        QTest::newRow("paths not a list")
            << "appShortcutPaths" << QJsonValue("/a") << QVariant(QStringList {});
    }

    void loadRules()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QVariant, expected);
        FakeDefaultsStore store({{key, stored}});
        AppSettings settings(store, true);
        QCOMPARE(readBack(settings, key), expected);
        // Loading never rewrites the store: the raw stored value survives even when it was clamped
        // or rejected.
        QCOMPARE(store.values().value(key), stored);
    }

    void equalAssignmentWritesButDoesNotNotify()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        QSignalSpy changed(&settings, &AppSettings::islandWidthChanged);
        // 620 equals the default, so the value does not change: it is still written, but no change
        // signal fires.
        settings.setIslandWidth(620);
        QCOMPARE(store.writes, QStringList {"islandWidth"});
        QCOMPARE(changed.count(), 0);
        settings.setIslandWidth(700);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store.values().value("islandWidth").toDouble(), 700.0);
    }

    void storedFormsAndRemoval()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        settings.setTheme(NotchTheme::liquidGlass);
        settings.setDisplayMode(NotchDisplayMode::allScreens);
        settings.setPlaysHaptics(false);
        settings.setAppShortcutPaths({"/usr/share/applications/a.desktop"});
        settings.setWeatherCityName(QString("Paris"));
        settings.setWeatherLatitude(48.85);
        QSignalSpy cityChanged(&settings, &AppSettings::weatherCityNameChanged);
        // Setting the city to nullopt removes its key. The store records the removal as
        // "-weatherCityName", and one change fires because the city was Paris.
        settings.setWeatherCityName(std::nullopt);

        const auto values = store.values();
        // Enums are stored as their names, switches as JSON booleans and paths as a JSON array.
        QCOMPARE(values.value("theme"), QJsonValue("liquidGlass"));
        QCOMPARE(values.value("notchDisplayMode"), QJsonValue("allScreens"));
        QCOMPARE(values.value("playsHaptics"), QJsonValue(false));
        QCOMPARE(
            values.value("appShortcutPaths"), QJsonValue(QJsonArray {"/usr/share/applications/a.desktop"}));
        QCOMPARE(values.value("weatherLatitude"), QJsonValue(48.85));
        QVERIFY(!values.contains("weatherCityName"));
        QCOMPARE(store.writes.last(), QString("-weatherCityName"));
        QCOMPARE(cityChanged.count(), 1);
    }

    void outOfRangeAssignmentIsStoredAndClampedOnNextLoad()
    {
        FakeDefaultsStore store;
        // The setter stores 500 unclamped; only the next load clamps it to the upper bound 220.
        AppSettings(store, true).setIslandHeight(500);
        QCOMPARE(store.values().value("islandHeight").toDouble(), 500.0);
        QCOMPARE(AppSettings(store, true).islandHeight(), 220.0);
    }

    void expandedContentHeight()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        QSignalSpy changed(&settings, &AppSettings::expandedContentHeightChanged);
        // With neither the search bar nor shortcuts shown, the height equals the island height,
        // 130.
        QCOMPARE(settings.expandedContentHeight(), 130.0);
        settings.setShowsSearchBar(true);
        // Showing the search bar adds 36 (130 + 36 = 166).
        QCOMPARE(settings.expandedContentHeight(), 166.0);
        settings.setShowsAppShortcuts(true);
        // Shortcuts add nothing more while the search bar is shown, and hiding the search bar
        // keeps 166 because shortcuts still need the room.
        QCOMPARE(settings.expandedContentHeight(), 166.0);
        settings.setShowsSearchBar(false);
        QCOMPARE(settings.expandedContentHeight(), 166.0);
        // Only the first change of the three altered the value, so only one signal fired.
        QCOMPARE(changed.count(), 1);
        settings.setIslandHeight(150);
        // The extra 36 follows the island height: 150 + 36 = 186.
        QCOMPARE(settings.expandedContentHeight(), 186.0);
        QCOMPARE(changed.count(), 2);
    }

    void targetScreens()
    {
        const ScreenInfo external = screen(1, {-1920, 0, 1920, 1080});
        ScreenInfo builtIn = screen(2, {0, 0, 1512, 982});
        builtIn.safeAreaTop = 32;
        // Safe-area inset plus both auxiliary top areas make this screen count as notched.
        builtIn.auxiliaryTopLeftArea = Rect {0, 950, 660, 32};
        builtIn.auxiliaryTopRightArea = Rect {852, 950, 660, 32};
        const QList<ScreenInfo> screens {external, builtIn};
        // Qualified with :: because this test method's own name would otherwise hide the free
        // function.
        QCOMPARE(::targetScreens(NotchDisplayMode::notchedScreenOnly, screens), QList<ScreenInfo> {builtIn});
        // In this list, mainScreen yields the external screen, which comes first.
        QCOMPARE(::targetScreens(NotchDisplayMode::mainScreen, screens), QList<ScreenInfo> {external});
        QCOMPARE(::targetScreens(NotchDisplayMode::allScreens, screens), screens);
        QVERIFY(::targetScreens(NotchDisplayMode::notchedScreenOnly, {external}).isEmpty());
        QVERIFY(::targetScreens(NotchDisplayMode::mainScreen, {}).isEmpty());
        builtIn.auxiliaryTopRightArea.reset();
        // With only the left auxiliary area left, the screen no longer counts as notched.
        QVERIFY(::targetScreens(NotchDisplayMode::notchedScreenOnly, {builtIn}).isEmpty());
    }

private:
    // Visible frame equals the frame; every other field keeps its default.
    static ScreenInfo screen(quint32 number, Rect frame)
    {
        ScreenInfo info;
        info.number = number;
        info.frame = frame;
        info.visibleFrame = frame;
        return info;
    }

    // Reads a setting back in a comparable form. Theme and display mode become their stored text,
    // and optional weather values become a value or an empty QVariant. Every other key is read as
    // the Qt property of the same name.
    static QVariant readBack(const AppSettings &settings, const QString &key)
    {
        if (key == "theme")
            return storedText(settings.theme());
        // Needs its own case because this setting's property is named displayMode, not
        // notchDisplayMode.
        if (key == "notchDisplayMode")
            return storedText(settings.displayMode());
        if (key == "weatherLatitude")
            return settings.weatherLatitude() ? QVariant(*settings.weatherLatitude()) : QVariant();
        if (key == "weatherCityName")
            return settings.weatherCityName() ? QVariant(*settings.weatherCityName()) : QVariant();
        return settings.property(key.toLatin1());
    }
};

VANTO_TEST_GUILESS_MAIN(AppSettingsTest)
#include "AppSettingsTest.moc"
