/*
 * Follows the port's default output by remembering its id and last volume. On each change signal
 * the current id is compared with the remembered one: a different id is a new device, observed
 * silently and possibly announced as headphones, and the same id is a volume change, alerted only
 * when the reading differs. The connected signal and start re-observe the output without any
 * alert.
 */
#include "features/live/AudioOutputService.h"

#include "notch/NotchAlertCenter.h"
#include "platform/AudioOutputPort.h"
#include "shared/AppSettings.h"

#include <algorithm>
#include <cmath>

AudioOutputService::AudioOutputService(
    AudioOutputPort &port, AppSettings &settings, NotchAlertCenter &alerts, QObject *parent)
    : QObject(parent), m_port(port), m_settings(settings), m_alerts(alerts)
{
}

void AudioOutputService::start()
{
    if (m_watching)
        return;
    // Connections are made before watch() and dropped again if it fails, so a failed start leaves
    // nothing connected and can be tried again.
    connect(&m_port, &AudioOutputPort::changed, this, &AudioOutputService::outputChanged);
    connect(&m_port, &AudioOutputPort::connected, this, [this] { observe(m_port.defaultOutput()); });
    if (!m_port.watch()) {
        disconnect(&m_port, nullptr, this, nullptr);
        return;
    }
    m_watching = true;
    observe(m_port.defaultOutput());
}

void AudioOutputService::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    disconnect(&m_port, nullptr, this, nullptr);
    m_port.unwatch();
}

std::optional<VolumeLevel> AudioOutputService::readVolume(const std::optional<AudioOutputDevice> &device)
{
    if (!device || !device->volume || !std::isfinite(*device->volume))
        return std::nullopt;
    // A volume of -0.1 gives 0 and 1.2 stays 1.2; a missing mute flag counts as unmuted.
    return VolumeLevel {std::max(0.0, *device->volume), device->isMuted.value_or(false)};
}

// The order matters: "AirPods Pro" also contains "airpods".
HeadphoneKind AudioOutputService::headphoneKind(const QString &deviceName)
{
    const QString name = deviceName.toLower();
    if (name.contains(QLatin1String("airpods max")))
        return HeadphoneKind::AirPodsMax;
    if (name.contains(QLatin1String("airpods pro")))
        return HeadphoneKind::AirPodsPro;
    if (name.contains(QLatin1String("airpods")))
        return HeadphoneKind::AirPods;
    if (name.contains(QLatin1String("beats")))
        return HeadphoneKind::Beats;
    return HeadphoneKind::Headphones;
}

void AudioOutputService::outputChanged()
{
    const auto device = m_port.defaultOutput();
    // A missing output compares as an empty id, so losing a remembered output is handled as a
    // device change.
    if (device.value_or(AudioOutputDevice {}).id != m_deviceId)
        defaultDeviceChanged(device);
    else
        volumeChanged(device);
}

void AudioOutputService::observe(const std::optional<AudioOutputDevice> &device)
{
    m_deviceId = device ? device->id : QString();
    m_lastVolume = readVolume(device);
}

void AudioOutputService::defaultDeviceChanged(const std::optional<AudioOutputDevice> &device)
{
    // Observed before the checks, so the baseline becomes the new device's volume even when no
    // alert is shown.
    observe(device);
    if (!m_settings.showsHeadphonesAlert() || !device || !device->isBluetooth || device->name.isEmpty())
        return;
    m_alerts.show(NotchAlert::headphonesConnected(headphoneKind(device->name)), headphonesAlertSeconds);
}

void AudioOutputService::volumeChanged(const std::optional<AudioOutputDevice> &device)
{
    const auto volume = readVolume(device);
    // An unreadable volume leaves the last reading in place; an identical reading, mute included,
    // raises nothing.
    if (!volume || m_lastVolume == volume)
        return;
    m_lastVolume = volume;
    if (m_settings.showsVolumeInNotch())
        m_alerts.show(NotchAlert::volume(*volume), volumeAlertSeconds);
}
