/*
 * Checks how BatteryService turns power-source readings into a whole-percent level, plugged-in and
 * charging flags, and a charging alert in NotchAlertCenter. Each test starts the service on a
 * FakePowerSource, changes the reading with port.set() and checks the result at once, with no
 * event loop run in between.
 */
#include "features/live/BatteryService.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakePowerSource.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Fields go in brace order: battery flag, current, maximum, charging, on adapter. With the default
// maximum of 100, current reads directly as a percent.
PowerSourceInfo battery(double current, double max = 100, bool onAC = false, bool charging = false)
{
    return {true, current, max, charging, onAC};
}

}

class BatteryServiceTest : public QObject {
    Q_OBJECT

    FakeClock clock;
    FakeDefaultsStore defaults;
    // Shared by every test, so noAlertWithTheSwitchOff turns the charging alert back on before it
    // returns.
    AppSettings settings {defaults, false};

private Q_SLOTS:
    // The level is current over maximum as a percent, rounded with .5 going up and held within 0
    // to 100. So 2500 of 5000 gives 50, 250 gives 100 and -3 gives 0. An expected level of -1
    // marks the rows where levelOf must give no value.
    void levelIsAWholePercentage_data()
    {
        QTest::addColumn<PowerSourceInfo>("source");
        QTest::addColumn<int>("level");
        QTest::newRow("2500 of 5000") << battery(2500, 5000) << 50;
        QTest::newRow("12.5 rounds up") << battery(12.5) << 13;
        QTest::newRow("12.4 rounds down") << battery(12.4) << 12;
        QTest::newRow("250 % is full") << battery(250) << 100;
        QTest::newRow("below empty is empty") << battery(-3) << 0;
        QTest::newRow("not a battery") << PowerSourceInfo {false, 50.0, 100.0, false, true} << -1;
        QTest::newRow("no capacity") << PowerSourceInfo {true, std::nullopt, 100.0, false, false} << -1;
        QTest::newRow("zero max") << battery(50, 0) << -1;
        // 50 over an infinite maximum would work out to 0, yet these rows expect no level at all.
        QTest::newRow("NaN") << battery(std::numeric_limits<double>::quiet_NaN()) << -1;
        QTest::newRow("infinite max") << battery(50, std::numeric_limits<double>::infinity()) << -1;
    }

    void levelIsAWholePercentage()
    {
        QFETCH(PowerSourceInfo, source);
        QFETCH(int, level);
        QCOMPARE(BatteryService::levelOf(source), level < 0 ? std::nullopt : std::optional<int>(level));
    }

    // A reading already plugged in at start() raises no alert, and neither does unplugging.
    // Plugging in again while charging shows the alert at the new level, 41, and it has cleared
    // once the clock moves on 3. A later plugged-in reading at 45 adds none, so only the change to
    // plugged in alerts.
    void chargingAlertOnlyWhenPluggedInAfterTheFirstReading()
    {
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        port.set(QList {battery(42, 100, true)});
        BatteryService service(port, settings, alerts);
        service.start();
        QCOMPARE(service.level(), 42);
        QVERIFY(service.isPluggedIn());
        QCOMPARE(alerts.current(), std::nullopt);

        port.set(QList {battery(41)});
        QVERIFY(!service.isPluggedIn());
        QCOMPARE(alerts.current(), std::nullopt);

        port.set(QList {battery(41, 100, true, true)});
        QVERIFY(service.isCharging());
        QCOMPARE(alerts.current(), NotchAlert::charging(41));
        clock.advance(3);
        QCOMPARE(alerts.current(), std::nullopt);

        port.set(QList {battery(45, 100, true, true)});
        QCOMPARE(alerts.current(), std::nullopt);
    }

    // The switch goes off only after start(), and still no alert shows, so the setting is read
    // when the plug-in happens.
    void noAlertWithTheSwitchOff()
    {
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        port.set(QList {battery(80)});
        BatteryService service(port, settings, alerts);
        service.start();
        settings.setShowsChargingAlert(false);
        port.set(QList {battery(80, 100, true)});
        QVERIFY(service.isPluggedIn());
        QCOMPARE(alerts.current(), std::nullopt);
        settings.setShowsChargingAlert(true);
    }

    // Sources are taken in order: the non-battery entry is skipped, and the first battery, at 30,
    // wins over the later one at 90. A missing list and an empty list both clear the level.
    void firstQualifyingSourceWinsAndNoneHidesTheLevel()
    {
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        port.set(QList {PowerSourceInfo {false, 100.0, 100.0, false, true}, battery(30), battery(90)});
        BatteryService service(port, settings, alerts);
        service.start();
        QCOMPARE(service.level(), 30);

        port.set(std::nullopt);
        QCOMPARE(service.level(), std::nullopt);
        port.set(QList<PowerSourceInfo> {});
        QCOMPARE(service.level(), std::nullopt);
    }

    void aDesktopNeverAlerts()
    {
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        BatteryService service(port, settings, alerts);
        service.start();
        port.set(QList {PowerSourceInfo {false, std::nullopt, std::nullopt, std::nullopt, true}});
        QCOMPARE(service.level(), std::nullopt);
        QVERIFY(!service.hasInitialReading());
        QCOMPARE(alerts.current(), std::nullopt);
    }

    // A start() whose watch cannot begin leaves the service unstarted, so the reading of 50 goes
    // unseen until a later start() picks it up at once. After stop(), the reading of 60 is
    // ignored.
    void startsOnceAndStops()
    {
        NotchAlertCenter alerts(clock);
        FakePowerSource port;
        BatteryService service(port, settings, alerts);
        port.canWatch = false;
        service.start();
        port.canWatch = true;
        port.set(QList {battery(50)});
        QCOMPARE(service.level(), std::nullopt);
        service.start();
        QCOMPARE(service.level(), 50);
        service.stop();
        QVERIFY(!port.watching);
        port.set(QList {battery(60)});
        QCOMPARE(service.level(), 50);
    }
};

VANTO_TEST_GUILESS_MAIN(BatteryServiceTest)
#include "BatteryServiceTest.moc"
