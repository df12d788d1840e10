#pragma once

#include "platform/PowerSourcePort.h"

#include <QDBusConnection>
#include <QVariantMap>
#include <functional>

class QDBusPendingCall;
class QDBusServiceWatcher;

// UPower's display device (the combined battery) and whether the machine
// runs on battery. Every change signal re-reads both, asynchronously; one
// read is in flight at a time and a change during it asks for one more.
class UPowerPowerSource final : public PowerSourcePort {
    Q_OBJECT
public:
    explicit UPowerPowerSource(QDBusConnection bus = QDBusConnection::systemBus(), QObject *parent = nullptr);

    bool watch() override;
    void unwatch() override;
    std::optional<QList<PowerSourceInfo>> sources() const override { return m_sources; }

private Q_SLOTS:
    void propertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void read();
    void readFinished(std::optional<QVariantMap> device, std::optional<bool> onBattery);
    void whenFinished(const QDBusPendingCall &call, std::function<void(const QDBusPendingCall &)> handler);
    void setSources(std::optional<QList<PowerSourceInfo>> sources);
    static PowerSourceInfo decode(const QVariantMap &device, std::optional<bool> onBattery);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_serviceWatcher = nullptr;
    bool m_watching = false;
    bool m_reading = false;
    bool m_readAgain = false;
    std::optional<QList<PowerSourceInfo>> m_sources;
};
