#pragma once

// Output volume as the sound server reports it: 1 is full scale, above 1 is
// amplified (PulseAudio allows that).
struct VolumeLevel {
    double level = 0;
    bool muted = false;
    friend bool operator==(const VolumeLevel &, const VolumeLevel &) = default;
};
