/*
 * Tests UPowerPowerSource against a mock UPower daemon on the system bus. startUPower creates a
 * display battery at a chosen level, update() sends several property changes in one signal, and
 * first/level read the first reported source. The tests cover reading and following charging,
 * passing odd values through, a desktop with no battery, and the daemon leaving and returning. The
 * last test also checks that unwatch() stops all further changed signals.
 */
#include "platform/linux/UPowerPowerSource.h"
#include "DBusMock.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

const QString upower = "org.freedesktop.UPower";
const QString daemonPath = "/org/freedesktop/UPower";
const QString displayDevice = "/org/freedesktop/UPower/devices/DisplayDevice";

// UPower with a display device: a battery (type 2) at a level, discharging (state 2).
std::unique_ptr<DBusMock> startUPower(double percentage = 42)
{
    // The template's parameters set OnBattery on the daemon object.
    auto mock = std::make_unique<DBusMock>(
        DBusMock::System, upower, QStringList {"-t", "upower", "-p", R"({"OnBattery": true})"});
    // Type 2 and state 2 as noted above; percentage is the level the tests read back.
    mock->mock(daemonPath, "SetupDisplayDevice",
        {2u, 2u, percentage, percentage, 100.0, 10.0, qint64(3600), qint64(0), true, "battery-good-symbolic",
            1u});
    return mock;
}

// Several properties in one PropertiesChanged, as the real daemon sends them.
void update(const DBusMock &mock, const QString &path, const QString &interface, const QVariantMap &values)
{
    // All values arrive in one PropertiesChanged, so the class sees them together.
    mock.mock(path, "UpdateProperties", {interface, values});
}

std::optional<PowerSourceInfo> first(const UPowerPowerSource &source)
{
    const auto sources = source.sources();
    // nullopt both when nothing is known and when the list is empty.
    return sources && !sources->isEmpty() ? std::optional(sources->first()) : std::nullopt;
}

double level(const UPowerPowerSource &source)
{
    const auto info = first(source);
    // -1 for a missing source or capacity, so QTRY keeps waiting instead of dereferencing nothing.
    return info && info->currentCapacity ? *info->currentCapacity : -1;
}

}

class UPowerPowerSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheBatteryAndFollowsCharging()
    {
        auto mock = startUPower();
        UPowerPowerSource source;
        QVERIFY(source.watch());
        QTRY_COMPARE_WITH_TIMEOUT(level(source), 42.0, 5000);
        QVERIFY(first(source)->isInternalBattery);
        QCOMPARE(first(source)->isCharging, false);
        QVERIFY(!first(source)->isOnACPower);

        // State 1 is read as charging, which the test checks below alongside the new level.
        update(*mock, displayDevice, "org.freedesktop.UPower.Device",
            {{"State", 1u}, {"Percentage", 43.0}, {"TimeToFull", qint64(1800)}});
        // OnBattery lives on the daemon object, not the device, and maps to isOnACPower.
        update(*mock, daemonPath, upower, {{"OnBattery", false}});
        QTRY_VERIFY_WITH_TIMEOUT(first(source)->isOnACPower, 5000);
        QCOMPARE(level(source), 43.0);
        QCOMPARE(first(source)->isCharging, true);
    }

    void oddValuesPassThroughForTheServiceToJudge()
    {
        auto mock = startUPower();
        UPowerPowerSource source;
        QVERIFY(source.watch());
        QTRY_COMPARE_WITH_TIMEOUT(level(source), 42.0, 5000);
        // 250% and unknown state 77 pass through unchanged; an unknown state is not charging.
        update(
            *mock, displayDevice, "org.freedesktop.UPower.Device", {{"Percentage", 250.0}, {"State", 77u}});
        QTRY_COMPARE_WITH_TIMEOUT(level(source), 250.0, 5000);
        QCOMPARE(first(source)->isCharging, false);
        update(*mock, displayDevice, "org.freedesktop.UPower.Device", {{"Percentage", std::nan("")}});
        // value_or(0) makes a missing capacity fail here instead of passing.
        QTRY_VERIFY_WITH_TIMEOUT(std::isnan(first(source)->currentCapacity.value_or(0)), 5000);
    }

    void aDesktopHasNoInternalBattery()
    {
        // No display device is set up, yet one source is reported: not internal, on AC.
        DBusMock mock(DBusMock::System, upower, {"-t", "upower", "-p", R"({"OnBattery": false})"});
        UPowerPowerSource source;
        QVERIFY(source.watch());
        QTRY_VERIFY_WITH_TIMEOUT(first(source).has_value(), 5000);
        QVERIFY(!first(source)->isInternalBattery);
        QVERIFY(first(source)->isOnACPower);
    }

    void followsTheDaemonComingAndGoing()
    {
        UPowerPowerSource source;
        QSignalSpy changed(&source, &UPowerPowerSource::changed);
        QVERIFY(source.watch());
        // With no daemon on the bus, sources stay nullopt.
        QTest::qWait(100);
        QCOMPARE(source.sources(), std::nullopt);

        auto mock = startUPower(80);
        QTRY_COMPARE_WITH_TIMEOUT(level(source), 80.0, 5000);
        // Destroying the mock takes the daemon off the bus, and sources must clear.
        mock.reset();
        QTRY_COMPARE_WITH_TIMEOUT(source.sources(), std::nullopt, 5000);
        mock = startUPower(70);
        QTRY_COMPARE_WITH_TIMEOUT(level(source), 70.0, 5000);

        source.unwatch();
        const int seen = changed.count();
        update(*mock, displayDevice, "org.freedesktop.UPower.Device", {{"Percentage", 10.0}});
        // A short wait for a signal that must not come.
        QTest::qWait(200);
        QCOMPARE(changed.count(), seen);
    }
};

VANTO_TEST_GUILESS_MAIN(UPowerPowerSourceTest)
#include "UPowerPowerSourceTest.moc"
