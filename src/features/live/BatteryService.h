#pragma once

#include <QObject>
#include <optional>

class AppSettings;
class NotchAlertCenter;
class PowerSourcePort;
struct PowerSourceInfo;

// The internal battery: its level, whether it charges and whether the power
// adapter is connected. Connecting the adapter after the first reading raises
// the charging alert.
class BatteryService : public QObject {
    Q_OBJECT

public:
    static constexpr double chargingAlertSeconds = 3;

    BatteryService(
        PowerSourcePort &port, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent = nullptr);

    void start();
    void stop();
    void refresh();

    std::optional<int> level() const { return m_level; }
    bool isCharging() const { return m_isCharging; }
    bool isPluggedIn() const { return m_isPluggedIn; }
    bool hasInitialReading() const { return m_hasInitialReading; }

    // A whole percentage, halves away from zero; nothing for a source that is
    // not a readable internal battery.
    static std::optional<int> levelOf(const PowerSourceInfo &source);

Q_SIGNALS:
    void levelChanged();
    void isChargingChanged();
    void isPluggedInChanged();

private:
    void setLevel(std::optional<int> level);
    void setIsCharging(bool charging);

    PowerSourcePort &m_port;
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    bool m_watching = false;
    std::optional<int> m_level;
    bool m_isCharging = false;
    bool m_isPluggedIn = false;
    bool m_hasInitialReading = false;
};
