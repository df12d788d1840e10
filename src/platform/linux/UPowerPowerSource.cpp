/*
 * Follows UPower over D-Bus. watch subscribes to property changes on the display device and on the
 * daemon, and to the service appearing or leaving. Every change calls read, which sends two
 * asynchronous property calls and joins their replies in readFinished. decode turns the device's
 * properties and the OnBattery flag into one PowerSourceInfo, and setSources emits changed only
 * when the published value differs.
 */
#include "platform/linux/UPowerPowerSource.h"
#include "platform/linux/DBusProperties.h"

#include "LayerLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <functional>
#include <memory>

namespace {

const QString service = QStringLiteral("org.freedesktop.UPower");
const QString daemonPath = QStringLiteral("/org/freedesktop/UPower");
const QString devicePath = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");

// UPower's device kinds and states.
constexpr uint batteryType = 2;
constexpr uint chargingState = 1;
constexpr uint fullyChargedState = 4;
constexpr uint pendingChargeState = 5;

QDBusMessage propertiesCall(const QString &path, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, propertiesInterface, method);
    message.setArguments(arguments);
    return message;
}

// UPower not running is an ordinary state; any other failure leaves a trace.
void logFailure(const QDBusError &error, const char *what)
{
    if (error.type() == QDBusError::ServiceUnknown)
        qCDebug(layerLog, "%s: UPower is not running", what);
    else
        qCWarning(layerLog, "%s failed: %s", what, qPrintable(error.message()));
}

std::optional<double> number(const QVariant &value)
{
    bool ok = false;
    const double result = value.toDouble(&ok);
    return ok ? std::optional(result) : std::nullopt;
}

}

UPowerPowerSource::UPowerPowerSource(QDBusConnection bus, QObject *parent)
    : PowerSourcePort(parent), m_bus(std::move(bus))
{
}

bool UPowerPowerSource::watch()
{
    if (m_watching)
        return true;
    // Without a bus connection nothing is watched, and the caller learns this from false.
    if (!m_bus.isConnected())
        return false;
    m_watching = true;
    for (const QString &path : {devicePath, daemonPath}) {
        m_bus.connect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
            SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    // A daemon that starts late or restarts is read afresh; one that leaves takes its reading along.
    m_serviceWatcher = new QDBusServiceWatcher(service, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceRegistered, this, &UPowerPowerSource::read);
    // When the daemon leaves, the sources are cleared to none, so listeners stop seeing the last
    // reading.
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
        [this] { setSources(std::nullopt); });
    // The first reading is requested now, because the service watcher only reports registrations
    // that happen later.
    read();
    return true;
}

void UPowerPowerSource::unwatch()
{
    if (!m_watching)
        return;
    m_watching = false;
    // Replies still in flight reach readFinished, which sees m_watching false and publishes
    // nothing.
    for (const QString &path : {devicePath, daemonPath}) {
        m_bus.disconnect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
            SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    delete m_serviceWatcher;
    m_serviceWatcher = nullptr;
}

void UPowerPowerSource::propertiesChanged(const QString &, const QVariantMap &, const QStringList &)
{
    read();
}

void UPowerPowerSource::read()
{
    if (!m_watching)
        return;
    // A change during a read is remembered instead of started. readFinished then runs one more
    // read, so any number of changes become a single follow-up.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    m_readAgain = false;
    struct Read {
        std::optional<QVariantMap> device;
        // Each result stays empty when its call failed.
        std::optional<bool> onBattery;
        // Counts the replies still owed; whichever of the two arrives second calls readFinished.
        int pending = 2;
    };
    // Shared so that both reply handlers keep it alive until the last one has finished.
    auto result = std::make_shared<Read>();
    const auto done = [this, result] {
        if (--result->pending == 0)
            readFinished(result->device, result->onBattery);
    };
    whenFinished(m_bus.asyncCall(propertiesCall(devicePath, QStringLiteral("GetAll"), {deviceInterface})),
        [result, done](const QDBusPendingCall &call) {
            const QDBusPendingReply<QVariantMap> reply = call;
            if (reply.isError())
                logFailure(reply.error(), "Reading the battery from UPower");
            else
                result->device = reply.value();
            done();
        });
    whenFinished(m_bus.asyncCall(propertiesCall(
                     daemonPath, QStringLiteral("Get"), {service, QStringLiteral("OnBattery")})),
        [result, done](const QDBusPendingCall &call) {
            const QDBusPendingReply<QDBusVariant> reply = call;
            if (reply.isError())
                logFailure(reply.error(), "Reading the power source from UPower");
            else
                result->onBattery = reply.value().variant().toBool();
            done();
        });
}

void UPowerPowerSource::whenFinished(
    const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler)
{
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    // deleteLater rather than delete, because the watcher is still emitting finished while this
    // runs.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, handler = std::move(handler)] {
        watcher->deleteLater();
        handler(*watcher);
    });
}

void UPowerPowerSource::readFinished(std::optional<QVariantMap> device, std::optional<bool> onBattery)
{
    // Cleared before the watching check, so a later watch can start a new read.
    m_reading = false;
    if (!m_watching)
        return;
    // A failed device read publishes no sources at all. A failed OnBattery read only makes decode
    // infer AC power from the state.
    setSources(device ? std::optional(QList {decode(*device, onBattery)}) : std::nullopt);
    if (m_readAgain)
        read();
}

PowerSourceInfo UPowerPowerSource::decode(const QVariantMap &device, std::optional<bool> onBattery)
{
    PowerSourceInfo info;
    // A missing State reads as 0, which matches none of the states below.
    const uint state = device.value(QStringLiteral("State")).toUInt();
    info.isInternalBattery = device.value(QStringLiteral("Type")).toUInt() == batteryType
        && device.value(QStringLiteral("IsPresent")).toBool();
    info.currentCapacity = number(device.value(QStringLiteral("Percentage")));
    // Percentage is already out of 100, so the maximum is fixed at 100.
    info.maxCapacity = 100;
    if (device.contains(QStringLiteral("State")))
        info.isCharging = state == chargingState;
    // Example: with OnBattery unknown and State equal to fullyChargedState, isOnACPower is true.
    // With OnBattery known to be false, it is true whatever the state.
    info.isOnACPower = onBattery
        ? !*onBattery
        : state == chargingState || state == fullyChargedState || state == pendingChargeState;
    return info;
}

void UPowerPowerSource::setSources(std::optional<QList<PowerSourceInfo>> sources)
{
    // Equal lists, or two empty optionals, emit nothing.
    if (m_sources == sources)
        return;
    m_sources = std::move(sources);
    Q_EMIT changed();
}
