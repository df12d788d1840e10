/*
 * Tests how the settings view model turns login-item status, island size settings, typed text and
 * hot-key registration into the state its controls show. Each test builds a Form of fakes plus
 * real AppSettings and GlobalHotKey, constructs the model over them, then changes the fakes or
 * calls the model and checks its getters and change signals. The tests expect the model to read
 * the login item's status when it is built and again on the fake's changed signal. A test
 * therefore sets the fake's fields before building the model when it wants that state read first.
 */
#include "settings/SettingsViewModel.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeLoginItem.h"
#include "notch/GlobalHotKey.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>

class SettingsViewModelTest : public QObject {
    Q_OBJECT

    struct Form {
        // Members are built in declaration order, so defaults exists before settings takes it and
        // hotKeyPort before hotKey wraps it; moving these fields would hand a constructor an
        // object not yet built.
        FakeDefaultsStore defaults;
        AppSettings settings {defaults, false};
        FakeLoginItem loginItem;
        FakeHotKey hotKeyPort;
        GlobalHotKey hotKey {hotKeyPort};
        IslandRegistry registry;
    };

private Q_SLOTS:
    void loginItemStatusMapsToTheTwoSwitches_data()
    {
        // Only enabled turns the launch switch on and only requiresApproval turns the approval
        // note on; notRegistered and notFound both leave the two off.
        QTest::addColumn<LoginItemPort::Status>("status");
        QTest::addColumn<bool>("launches");
        QTest::addColumn<bool>("needsApproval");
        QTest::newRow("enabled") << LoginItemPort::Status::enabled << true << false;
        QTest::newRow("requires approval") << LoginItemPort::Status::requiresApproval << false << true;
        QTest::newRow("not registered") << LoginItemPort::Status::notRegistered << false << false;
        QTest::newRow("not found") << LoginItemPort::Status::notFound << false << false;
    }

    void loginItemStatusMapsToTheTwoSwitches()
    {
        QFETCH(LoginItemPort::Status, status);
        QFETCH(bool, launches);
        QFETCH(bool, needsApproval);
        Form f;
        // Set before the model is built, so this is the status the model first reads.
        f.loginItem.state = status;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        QCOMPARE(model.launchesAtLogin(), launches);
        QCOMPARE(model.loginItemNeedsApproval(), needsApproval);
    }

    // The switch shows what the login item reports after the request, not what was asked: the fake
    // answers requiresApproval, so launching stays off and the approval note shows, with no
    // failure text because nothing was refused.
    void turningOnShowsTheStateReadBack()
    {
        Form f;
        f.loginItem.enabledGives = LoginItemPort::Status::requiresApproval;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        model.setLaunchesAtLogin(true);
        QVERIFY(!model.launchesAtLogin());
        QVERIFY(model.loginItemNeedsApproval());
        QVERIFY(model.loginItemFailure().isEmpty());
    }

    void aRefusedChangeSaysSoAndShowsTheRealState()
    {
        Form f;
        f.loginItem.state = LoginItemPort::Status::enabled;
        // With refuses set the change fails, so the model keeps showing the still enabled item and
        // fills in failure text; the second attempt below succeeds and must clear that text again.
        f.loginItem.refuses = true;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        model.setLaunchesAtLogin(false);
        QVERIFY(model.launchesAtLogin());
        QVERIFY(!model.loginItemFailure().isEmpty());

        f.loginItem.refuses = false;
        model.setLaunchesAtLogin(false);
        QVERIFY(!model.launchesAtLogin());
        QVERIFY(model.loginItemFailure().isEmpty());
    }

    void followsChangesMadeOutsideTheApp()
    {
        Form f;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        // The second changed signal carries the same status, so a count of 1 shows the model
        // signals only when its value really differs.
        QSignalSpy changed(&model, &SettingsViewModel::launchesAtLoginChanged);
        f.loginItem.state = LoginItemPort::Status::enabled;
        Q_EMIT f.loginItem.changed();
        QVERIFY(model.launchesAtLogin());
        Q_EMIT f.loginItem.changed();
        QCOMPARE(changed.count(), 1);
    }

    void resetEnablesOnlyAwayFromTheDefaults()
    {
        Form f;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        QSignalSpy changed(&model, &SettingsViewModel::isIslandAtDefaultsChanged);
        QVERIFY(model.isIslandAtDefaults());
        // One point past the current radius is enough to leave the defaults and enable reset.
        f.settings.setCornerRadius(f.settings.cornerRadius() + 1);
        QVERIFY(!model.isIslandAtDefaults());
        QVERIFY(changed.count() > 0);
        // Width goes to its upper bound and height to its lower one, so reset has to move both
        // back.
        f.settings.setIslandWidth(f.settings.upperBound("islandWidth"));
        f.settings.setIslandHeight(f.settings.lowerBound("islandHeight"));
        model.resetIslandSize();
        QVERIFY(model.isIslandAtDefaults());
        // Compares the stored values in the defaults store, so reset must write through to storage
        // and not just change what the model reports.
        for (const char *name : {"islandWidth", "islandHeight", "cornerRadius"})
            QCOMPARE(f.defaults.value(name)->toDouble(), f.settings.defaultValue(name).toDouble());
    }

    void typedValuesAreRoundedAndClamped_data()
    {
        // Each row types text into the width field, which starts at 640: " 700 pt " has its spaces
        // and unit dropped, 620.5 rounds to 621, 9000 clamps to 820 and -3 to 560, while "wide",
        // "inf" and empty text leave 640 unchanged.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("within") << "700" << 700.0;
        QTest::newRow("with its unit") << " 700 pt " << 700.0;
        QTest::newRow("half") << "620.5" << 621.0;
        QTest::newRow("too wide") << "9000" << 820.0;
        QTest::newRow("too narrow") << "-3" << 560.0;
        QTest::newRow("no number") << "wide" << 640.0;
        QTest::newRow("not finite") << "inf" << 640.0;
        QTest::newRow("empty") << "" << 640.0;
    }

    void typedValuesAreRoundedAndClamped()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Form f;
        // A known start value makes the rows that must change nothing visible as an unchanged 640.
        f.settings.setIslandWidth(640);
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        model.setTypedValue("islandWidth", typed);
        QCOMPARE(f.settings.islandWidth(), stored);
    }

    void aRefusedHotKeyShows()
    {
        Form f;
        // The fake refuses exactly the Alt combination, so registering it marks the key refused
        // and registering Control plus Alt clears that again, giving two change signals.
        f.hotKeyPort.refused << Qt::KeyboardModifiers(Qt::AltModifier);
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        QSignalSpy changed(&model, &SettingsViewModel::hotKeyRefusedChanged);
        f.hotKey.registerKey(Qt::KeyboardModifiers(Qt::AltModifier));
        QVERIFY(model.hotKeyRefused());
        f.hotKey.registerKey(Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!model.hotKeyRefused());
        QCOMPARE(changed.count(), 2);
    }
};

VANTO_TEST_MAIN(SettingsViewModelTest)
#include "SettingsViewModelTest.moc"
