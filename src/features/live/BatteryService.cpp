/*
 * Reads the port's list of power sources on start and on each change signal, taking the first
 * source that yields a level as the battery. Its level, charging flag and adapter state update the
 * properties, each emitting only when its value differs. The first successful reading sets
 * hasInitialReading, so an adapter already connected at start raises no alert; when no source
 * yields a level, only the level is cleared.
 */
#include "features/live/BatteryService.h"

#include "notch/NotchAlertCenter.h"
#include "platform/PowerSourcePort.h"
#include "shared/AppSettings.h"

#include <algorithm>
#include <cmath>

BatteryService::BatteryService(
    PowerSourcePort &port, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent)
    : QObject(parent), m_port(port), m_settings(settings), m_alerts(alerts)
{
}

void BatteryService::start()
{
    if (m_watching)
        return;
    // Connected before watch() and disconnected if watching fails, so a later start can retry.
    connect(&m_port, &PowerSourcePort::changed, this, &BatteryService::refresh);
    if (!m_port.watch()) {
        disconnect(&m_port, nullptr, this, nullptr);
        return;
    }
    m_watching = true;
    refresh();
}

void BatteryService::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    disconnect(&m_port, nullptr, this, nullptr);
    m_port.unwatch();
}

// A daemon may report a level beyond 0...100 or no number at all: the first
// is kept within the scale, the second is no reading.
std::optional<int> BatteryService::levelOf(const PowerSourceInfo &source)
{
    if (!source.isInternalBattery || !source.currentCapacity || !source.maxCapacity)
        return std::nullopt;
    const double current = *source.currentCapacity;
    const double max = *source.maxCapacity;
    if (!std::isfinite(current) || !std::isfinite(max) || !(max > 0))
        return std::nullopt;
    // 4500 of 5000 gives 90; 5100 of 5000 gives 102, clamped to 100; a maximum of 0 gives nothing.
    return int(std::round(std::clamp(current / max * 100, 0.0, 100.0)));
}

void BatteryService::refresh()
{
    const auto sources = m_port.sources();
    for (const PowerSourceInfo &source : sources.value_or(QList<PowerSourceInfo> {})) {
        const auto level = levelOf(source);
        if (!level)
            continue;
        setLevel(level);
        setIsCharging(source.isCharging.value_or(false));
        if (source.isOnACPower != m_isPluggedIn) {
            m_isPluggedIn = source.isOnACPower;
            Q_EMIT isPluggedInChanged();
            // The alert is raised only on the change to plugged in, carrying the level just read.
            if (m_isPluggedIn && m_hasInitialReading && m_settings.showsChargingAlert())
                m_alerts.show(NotchAlert::charging(*level), chargingAlertSeconds);
        }
        m_hasInitialReading = true;
        // Only the first usable source counts; the rest of the list is ignored.
        return;
    }
    setLevel(std::nullopt);
}

void BatteryService::setLevel(std::optional<int> level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void BatteryService::setIsCharging(bool charging)
{
    if (m_isCharging == charging)
        return;
    m_isCharging = charging;
    Q_EMIT isChargingChanged();
}
