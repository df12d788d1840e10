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
        f.loginItem.state = status;
        SettingsViewModel model(f.settings, f.loginItem, f.hotKey, f.registry);
        QCOMPARE(model.launchesAtLogin(), launches);
        QCOMPARE(model.loginItemNeedsApproval(), needsApproval);
    }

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
        QSignalSpy changed(&model, &SettingsViewModel::launchesAtLoginChanged);
        f.loginItem.state = LoginItemPort::Status::enabled;
        Q_EMIT f.loginItem.changed();
        QVERIFY(model.launchesAtLogin());
        Q_EMIT f.loginItem.changed();
        QCOMPARE(changed.count(), 1);
    }
};

VANTO_TEST_MAIN(SettingsViewModelTest)
#include "SettingsViewModelTest.moc"
