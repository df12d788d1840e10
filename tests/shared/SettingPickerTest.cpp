/*
 * Checks that a SettingPicker bound to an AppSettings over a fake defaults store lists a setting's
 * options in picker order, reports the current index and writes choices back. In each test
 * setSettings is called before setSetting. A choice made through the picker and a change made
 * directly on the settings must both move the current index.
 */
#include "shared/SettingPicker.h"
#include "fakes/FakeDefaultsStore.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>

class SettingPickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsAndChoosesTheSettingsOptionInPickerOrder()
    {
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        SettingPicker picker;
        picker.setSettings(&settings);
        picker.setSetting("islandShortcut");
        QCOMPARE(picker.options(), QStringList({"None", "Ctrl+Alt+Space", "Alt+Space", "Shift+Alt+Space"}));
        // Index 1 is Ctrl+Alt+Space, which is what an empty store yields.
        QCOMPARE(picker.currentIndex(), 1);

        QSignalSpy changed(&picker, &SettingPicker::currentIndexChanged);
        picker.choose(3);
        QCOMPARE(settings.islandShortcut(), IslandShortcut::shiftOptionSpace);
        QCOMPARE(defaults.value("islandShortcut"), QJsonValue("shiftOptionSpace"));
        settings.setIslandShortcut(IslandShortcut::none);
        QCOMPARE(picker.currentIndex(), 0);
        // Two notifications: one from choose(3), and one from the direct setter call that moved
        // the index back to 0.
        QCOMPARE(changed.count(), 2);

        // Index 4 is past the last of the four options and -1 is before the first, so neither may
        // change the stored shortcut.
        picker.choose(4);
        picker.choose(-1);
        QCOMPARE(settings.islandShortcut(), IslandShortcut::none);
    }

    void aSettingWithoutOptionsOffersNone()
    {
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        SettingPicker picker;
        picker.setSettings(&settings);
        picker.setSetting("islandWidth");
        QVERIFY(picker.options().isEmpty());
        QCOMPARE(picker.currentIndex(), -1);
        picker.setSetting("noSuchSetting");
        QCOMPARE(picker.currentIndex(), -1);
        // Choosing when there are no options must do nothing; the test passes if the call returns.
        picker.choose(0);
    }
};

VANTO_TEST_MAIN(SettingPickerTest)
#include "SettingPickerTest.moc"
