#pragma once

#include <QString>
#include <optional>

// The default audio output as the sound server reports it.
struct AudioOutputDevice {
    // Stable while the device stays the default; a new id is a new device.
    QString id;
    // The name users see; empty when the server gives none.
    QString name;
    bool isBluetooth = false;
    // Relative to the server's normal volume: 1 is full scale, above 1 amplified.
    // Absent for a device without a volume control.
    std::optional<double> volume;
    std::optional<bool> isMuted;

    friend bool operator==(const AudioOutputDevice &, const AudioOutputDevice &) = default;
};
