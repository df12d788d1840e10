/*
 * Tests the table view of AppSettings: each setting's section, default, numeric bounds, reset,
 * clamped typed input and change signals, how stored numbers load, and what script sees. Each test
 * builds an AppSettings over a FakeDefaultsStore that is either empty, giving defaults, or seeded
 * with changedStore, so that every key starts away from its default. The store's writes list
 * records each key written, with a leading "-" for a removed key, which lets a test confirm that
 * exactly one key was touched. SettingSignals spies on every declared signal, so a change can be
 * shown to fire its own signal and nothing else.
 */
#include "fakes/FakeDefaultsStore.h"
#include "shared/AppSettings.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A value other than the default for every key, in its stored form.
const QJsonObject changedStore {{"theme", "lime"}, {"islandWidth", 700}, {"islandHeight", 150},
    {"cornerRadius", 12}, {"notchDisplayMode", "allScreens"}, {"islandShortcut", "optionSpace"},
    {"hoverOpenSpeed", "relaxed"}, {"playsHaptics", false}, {"showsTimerInNotch", false},
    {"playsTimerSound", false}, {"showsSearchBar", true}, {"searchEngine", "bing"},
    {"showsAppShortcuts", true}, {"appShortcutPaths", QJsonArray {"/a.desktop"}},
    {"keepsClipboardHistory", false}, {"showsMessages", false}, {"opensIslandForMessages", false},
    {"showsMusicInNotch", false}, {"showsMeetingReminders", false}, {"showsChargingAlert", false},
    {"showsVolumeInNotch", false}, {"showsHeadphonesAlert", false}, {"showsUnlockAlert", false},
    {"addsScreenshotsToShelf", false}, {"showsWeather", false}, {"weatherCityName", "Lyon"},
    {"weatherLatitude", 45.76}, {"weatherLongitude", 4.84}};

// NaN marks the bounds of a setting that has none, and it is also fed in as bad input.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The settings expandedContentHeight is made from.
const QStringList heightInputs {"islandHeight", "showsSearchBar", "showsAppShortcuts"};

// Finds the stored row with a matching name; an unknown name ends the run through qFatal instead
// of returning a reference.
const StoredSettingRow &rowNamed(const AppSettings &settings, const QString &name)
{
    for (const StoredSettingRow *row : settings.storedSettings()) {
        if (row->name() == name)
            return *row;
    }
    qFatal("No setting is named %s", qPrintable(name));
}

// Counts every signal AppSettings declares.
class SettingSignals {
public:
    // Starting at methodOffset limits the spies to signals AppSettings itself declares and leaves
    // out those inherited from its base classes.
    explicit SettingSignals(const AppSettings &settings)
    {
        const QMetaObject &meta = AppSettings::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(&settings, method));
        }
    }

    QStringList names() const
    {
        QStringList names;
        for (const auto &[name, spy] : m_spies)
            names << name;
        return names;
    }

    // How often each signal fired since the last clear, leaving out those that did not.
    QMap<QString, int> fired() const
    {
        QMap<QString, int> fired;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty())
                fired.insert(name, spy->count());
        }
        return fired;
    }

    void clear()
    {
        for (const auto &[name, spy] : m_spies)
            spy->clear();
    }

private:
    // Spies are held through unique_ptr because a QSignalSpy, being a QObject, cannot be copied or
    // moved when the vector reallocates.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

// A change of `name` must notify it once and nothing else, bar the derived
// height that three settings feed.
void verifyOnlyItsOwnSignal(const SettingSignals &spies, const QString &name)
{
    QMap<QString, int> fired = spies.fired();
    // islandHeight, showsSearchBar and showsAppShortcuts may also fire
    // expandedContentHeightChanged, so that signal is dropped before comparing; any other extra
    // signal, or a count other than one, still fails.
    if (heightInputs.contains(name))
        fired.remove("expandedContentHeightChanged");
    QCOMPARE(fired, (QMap<QString, int> {{name + "Changed", 1}}));
}

}

class SettingsTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The ten sections must partition settingNames: once sorted, their combined lists equal the
    // full name list, so a setting listed in two sections or in none fails.
    void everySettingBelongsToOneSection()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        const QStringList sections {"Theme", "Island", "General", "Home", "Beside the Notch", "Shelf",
            "Messages", "Clipboard", "Timer", "Display"};
        QStringList covered;
        for (const QString &section : sections)
            covered << settings.settingsInSection(section);
        covered.sort();
        QStringList names = settings.settingNames();
        names.sort();
        QCOMPARE(covered, names);
        for (const QString &name : names)
            QVERIFY2(sections.contains(settings.sectionOf(name)), qPrintable(name));

        QCOMPARE(settings.settingsInSection("Island"),
            (QStringList {"islandWidth", "islandHeight", "cornerRadius"}));
        QCOMPARE(settings.settingsInSection("Home"),
            (QStringList {"showsSearchBar", "searchEngine", "showsAppShortcuts", "appShortcutPaths",
                "showsWeather", "weatherCityName", "weatherLatitude", "weatherLongitude"}));
        // sectionOf takes a setting name, not its stored key: displayMode is stored under
        // notchDisplayMode, so that key has no section.
        QCOMPARE(settings.sectionOf("displayMode"), QString("Display"));
        QCOMPARE(settings.sectionOf("showsTimerInNotch"), QString("Beside the Notch"));
        QCOMPARE(settings.sectionOf("playsTimerSound"), QString("Timer"));
        QCOMPARE(settings.sectionOf("notchDisplayMode"), QString());
        QVERIFY(settings.settingsInSection("About").isEmpty());
    }

    void defaultsAsThePropertiesShowThem_data()
    {
        // Each row gives the notch flag passed to AppSettings, a setting name and its expected
        // default. displayMode's default depends on the flag, and an absent optional default is an
        // invalid QVariant.
        QTest::addColumn<bool>("notches");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("enumeration") << true << "theme" << QVariant::fromValue(NotchTheme::aurora);
        QTest::newRow("number") << true << "islandWidth" << QVariant(620.0);
        QTest::newRow("switch on") << true << "playsHaptics" << QVariant(true);
        QTest::newRow("switch off") << true << "showsSearchBar" << QVariant(false);
        QTest::newRow("list") << true << "appShortcutPaths" << QVariant(QStringList {});
        QTest::newRow("absent text") << true << "weatherCityName" << QVariant();
        QTest::newRow("absent number") << true << "weatherLongitude" << QVariant();
        QTest::newRow("display with notches")
            << true << "displayMode" << QVariant::fromValue(NotchDisplayMode::notchedScreenOnly);
        QTest::newRow("display without notches")
            << false << "displayMode" << QVariant::fromValue(NotchDisplayMode::mainScreen);
        QTest::newRow("stored key is no name") << true << "notchDisplayMode" << QVariant();
    }

    void defaultsAsThePropertiesShowThem()
    {
        QFETCH(bool, notches);
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        // Seeding the store with changed values shows that defaultValue ignores whatever is
        // stored.
        FakeDefaultsStore store(changedStore);
        AppSettings settings(store, notches);
        QCOMPARE(settings.defaultValue(name), expected);
    }

    void boundsOfNumbersOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("width") << "islandWidth" << 560.0 << 820.0;
        QTest::newRow("height") << "islandHeight" << 110.0 << 220.0;
        QTest::newRow("radius") << "cornerRadius" << 8.0 << 40.0;
        // Only the three size settings have bounds. Switches, optional numbers and unknown names
        // report NaN, which QCOMPARE accepts as equal to NaN.
        QTest::newRow("switch") << "playsHaptics" << notANumber << notANumber;
        QTest::newRow("optional number") << "weatherLatitude" << notANumber << notANumber;
        QTest::newRow("unknown") << "width" << notANumber << notANumber;
    }

    void boundsOfNumbersOnly()
    {
        QFETCH(QString, name);
        QFETCH(double, lower);
        QFETCH(double, upper);
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        QCOMPARE(settings.lowerBound(name), lower);
        QCOMPARE(settings.upperBound(name), upper);
    }

    // Each reset goes through the setter: it writes (or removes) its own key
    // and notifies once.
    void resetRestoresEveryDefault()
    {
        // A separate AppSettings over an empty store supplies the stored form of every default for
        // comparison.
        FakeDefaultsStore empty;
        const AppSettings fresh(empty, false);
        FakeDefaultsStore store(changedStore);
        AppSettings settings(store, false);
        QSignalSpy width(&settings, &AppSettings::islandWidthChanged);
        QSignalSpy city(&settings, &AppSettings::weatherCityNameChanged);
        const QStringList names = settings.settingNames();
        for (const QString &name : names)
            settings.resetToDefault(name);
        settings.resetToDefault("noSuchSetting");
        // One write per name shows that the unknown name wrote nothing and that each reset touched
        // a single key.
        QCOMPARE(store.writes.size(), names.size());
        const auto freshRows = fresh.storedSettings();
        const auto rows = settings.storedSettings();
        // Rows are compared by position, which relies on storedSettings listing them in the same
        // order for both instances.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QVERIFY2(rows[i]->storedValue() == freshRows[i]->storedValue(), qPrintable(rows[i]->key()));
            QCOMPARE(store.values().value(rows[i]->key()), rows[i]->storedValue());
        }
        // weatherCityName has no default, so resetting it removes the key instead of writing a
        // value.
        QVERIFY(!store.values().contains("weatherCityName"));
        // Built without notches, the displayMode default is stored as mainScreen.
        QCOMPARE(store.values().value("notchDisplayMode"), QJsonValue("mainScreen"));
        QCOMPARE(width.count(), 1);
        QCOMPARE(city.count(), 1);
    }

    void typedNumbersAreRoundedAndClamped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("stored");
        // Typed values are rounded half up and then clamped. For example, 7.5 rounds to 8 and
        // lands on cornerRadius's lower bound, NaN falls to islandWidth's lower bound of 560, and
        // the infinities go to the matching end of the range.
        QTest::newRow("in range") << "islandWidth" << 700.0 << 700.0;
        QTest::newRow("half rounds up") << "islandWidth" << 700.5 << 701.0;
        QTest::newRow("below half") << "islandHeight" << 150.49 << 150.0;
        QTest::newRow("above range") << "islandWidth" << 1000.0 << 820.0;
        QTest::newRow("below range") << "cornerRadius" << -5.0 << 8.0;
        QTest::newRow("just below rounds in") << "cornerRadius" << 7.5 << 8.0;
        QTest::newRow("nan") << "islandWidth" << notANumber << 560.0;
        QTest::newRow("infinity") << "islandWidth" << infinity << 820.0;
        QTest::newRow("minus infinity") << "islandHeight" << -infinity << 110.0;
    }

    void typedNumbersAreRoundedAndClamped()
    {
        QFETCH(QString, name);
        QFETCH(double, typed);
        QFETCH(double, stored);
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        settings.setClamped(name, typed);
        // Exactly one write, to the setting's key, which for these settings is the same as its
        // name.
        QCOMPARE(store.writes, QStringList {name});
        QCOMPARE(store.values().value(name).toDouble(), stored);
        QCOMPARE(settings.property(qPrintable(name)).toDouble(), stored);
    }

    void onlyNumbersTakeTypedNumbers()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        // A switch, an optional number and an unknown name are all ignored by setClamped, and none
        // of them writes.
        settings.setClamped("playsHaptics", 0);
        settings.setClamped("weatherLatitude", 45);
        settings.setClamped("noSuchSetting", 1);
        QVERIFY(store.writes.isEmpty());
    }

    void everySignalIsASettingsOwn()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        // expandedContentHeightChanged is the one expected signal that does not belong to a single
        // setting.
        QStringList expected {"expandedContentHeightChanged"};
        for (const QString &name : settings.settingNames())
            expected << name + "Changed";
        QStringList names = SettingSignals(settings).names();
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }

    void everySettingNotifiesOnlyItself_data()
    {
        QTest::addColumn<QString>("name");
        FakeDefaultsStore store;
        // One row per setting, named after it so that a failure reports the setting.
        for (const QString &name : AppSettings(store, true).settingNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Through its setter (reset) and, for a property, as a view writes it.
    void everySettingNotifiesOnlyItself()
    {
        QFETCH(QString, name);
        FakeDefaultsStore defaultStore;
        // defaults and changed serve as references for the two states; settings starts in the
        // changed state and is the instance being modified.
        const AppSettings defaults(defaultStore, true);
        FakeDefaultsStore changedSource(changedStore);
        const AppSettings changed(changedSource, true);
        FakeDefaultsStore store(changedStore);
        AppSettings settings(store, true);
        const StoredSettingRow &row = rowNamed(settings, name);
        const QString key = row.key();
        SettingSignals spies(settings);

        settings.resetToDefault(name);
        verifyOnlyItsOwnSignal(spies, name);
        // An absent value removes its key.
        const QString write = row.storedValue().isUndefined() ? "-" + key : key;
        QCOMPARE(store.writes, QStringList {write});
        QCOMPARE(row.storedValue(), rowNamed(defaults, name).storedValue());
        // Guards the test itself: if a changedStore value equalled the default, the reset would
        // pass without changing anything.
        QVERIFY(row.storedValue() != changedStore.value(key));
        QCOMPARE(store.values().contains(key), !row.storedValue().isUndefined());
        QCOMPARE(store.values().value(key), row.storedValue());

        // A second reset still writes the key, but because the value is unchanged it must fire no
        // signal.
        spies.clear();
        settings.resetToDefault(name);
        QCOMPARE(store.writes, (QStringList {write, write}));
        QCOMPARE(spies.fired(), (QMap<QString, int> {}));

        const QMetaObject &meta = AppSettings::staticMetaObject;
        const QMetaProperty property = meta.property(meta.indexOfProperty(qPrintable(name)));
        // Settings without a Q_PROPERTY of the same name stop here; for the others, the notify
        // signal must be the name plus "Changed".
        if (!property.isValid())
            return;
        QCOMPARE(property.notifySignal().name(), name + "Changed");
        // The spies are still empty after the second reset, so this checks only the property
        // write, which mimics a bound view and must store the changedStore value again.
        QVERIFY(property.write(&settings, property.read(&changed)));
        verifyOnlyItsOwnSignal(spies, name);
        QCOMPARE(store.values().value(key), changedStore.value(key));
        QCOMPARE(property.read(&settings), property.read(&changed));
    }

    void storedNumbersLoadWithinTheirBounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<double>("loaded");
        FakeDefaultsStore store;
        const AppSettings settings(store, true);
        // For each bounded setting, stored values below, at and above the bounds, plus non-finite
        // numbers and text, are paired with the value that should load. Anything that is not a
        // finite number loads as the lower bound.
        for (const QString &name : settings.settingNames()) {
            const double lower = settings.lowerBound(name);
            const double upper = settings.upperBound(name);
            // A NaN lower bound means the setting has no range, so it gets no rows.
            if (std::isnan(lower))
                continue;
            const QString key = rowNamed(settings, name).key();
            const auto row = [&name, &key](const char *what, const QJsonValue &stored, double loaded) {
                QTest::addRow("%s %s", qPrintable(name), what) << name << key << stored << loaded;
            };
            // For example, islandHeight (110 to 220): 109.5 loads as 110, 320 loads as 220, and
            // the text "nan" loads as 110.
            row("below", lower - 0.5, lower);
            row("at lower", lower, lower);
            row("at upper", upper, upper);
            row("above", upper + 100, upper);
            row("nan", notANumber, lower);
            row("infinity", infinity, lower);
            row("minus infinity", -infinity, lower);
            row("nan text", "nan", lower);
            row("infinity text", "inf", lower);
        }
    }

    // Clamped in memory only: the store keeps what it held until the next assignment.
    void storedNumbersLoadWithinTheirBounds()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(double, loaded);
        // The store holds only this key, so every other setting keeps its default.
        FakeDefaultsStore store({{key, stored}});
        const AppSettings settings(store, true);
        QCOMPARE(settings.property(qPrintable(name)).toDouble(), loaded);
        QVERIFY(store.writes.isEmpty());
    }

    // What the settings form sees: enumerations compare with the property,
    // absent optionals are undefined, bounds are numbers.
    void theTableFromScript()
    {
        FakeDefaultsStore store;
        AppSettings settings(store, true);
        QJSEngine engine;
        engine.globalObject().setProperty("settings", engine.newQObject(&settings));
        // CppOwnership stops the engine's garbage collector from deleting the settings object,
        // which lives on the stack.
        QJSEngine::setObjectOwnership(&settings, QJSEngine::CppOwnership);
        // Script errors are logged and read as false, so a failing expression fails its QVERIFY
        // with the message still visible.
        const auto evaluate = [&engine](const QString &program) {
            const QJSValue result = engine.evaluate(program);
            if (result.isError())
                qWarning() << result.toString();
            return result.toBool();
        };
        // Loose == lets the enumeration default match the theme property, whereas the absent city
        // default must be strictly undefined.
        QVERIFY(evaluate("settings.defaultValue('theme') == settings.theme"));
        QVERIFY(evaluate("settings.defaultValue('weatherCityName') === undefined"));
        QVERIFY(evaluate("settings.upperBound('cornerRadius') === 40"));
        QVERIFY(evaluate("isNaN(settings.lowerBound('theme'))"));
        // 28 names, one for each key in changedStore.
        QVERIFY(evaluate("settings.settingNames().length === 28"));
        settings.setTheme(NotchTheme::ocean);
        QVERIFY(evaluate("settings.defaultValue('theme') != settings.theme"));
        // The comma operator runs the call first and yields the comparison, so 9999 must have been
        // clamped to 820.
        QVERIFY(evaluate("settings.setClamped('islandWidth', 9999), settings.islandWidth === 820"));
        QVERIFY(
            evaluate("settings.resetToDefault('theme'), settings.defaultValue('theme') == settings.theme"));
    }
};

VANTO_TEST_GUILESS_MAIN(SettingsTableTest)
#include "SettingsTableTest.moc"
