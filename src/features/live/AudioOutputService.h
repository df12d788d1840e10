#pragma once

#include "notch/HeadphoneKind.h"
#include "notch/VolumeLevel.h"
#include "platform/AudioOutputDevice.h"

#include <QObject>
#include <optional>

class AppSettings;
class AudioOutputPort;
class NotchAlertCenter;

// Follows the default audio output: a change of its volume or mute raises the
// volume alert, a newly chosen Bluetooth output the headphones alert. Taking
// a new output, or a server's starting state, reads its volume silently.
class AudioOutputService : public QObject {
    Q_OBJECT

public:
    static constexpr double volumeAlertSeconds = 1.5;
    static constexpr double headphonesAlertSeconds = 3;

    AudioOutputService(
        AudioOutputPort &port, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent = nullptr);

    void start();
    void stop();

    QString deviceId() const { return m_deviceId; }
    std::optional<VolumeLevel> lastVolume() const { return m_lastVolume; }

    // Nothing for a device without a readable volume. The level keeps an
    // amplified volume above 1; only below 0 is it clamped.
    static std::optional<VolumeLevel> readVolume(const std::optional<AudioOutputDevice> &device);
    static HeadphoneKind headphoneKind(const QString &deviceName);

private:
    void outputChanged();
    void observe(const std::optional<AudioOutputDevice> &device);
    void defaultDeviceChanged(const std::optional<AudioOutputDevice> &device);
    void volumeChanged(const std::optional<AudioOutputDevice> &device);

    AudioOutputPort &m_port;
    AppSettings &m_settings;
    NotchAlertCenter &m_alerts;
    bool m_watching = false;
    QString m_deviceId;
    std::optional<VolumeLevel> m_lastVolume;
};
