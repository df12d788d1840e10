#pragma once

#include "notch/HeadphoneKind.h"
#include "notch/TimerKind.h"
#include "notch/VolumeLevel.h"

// A transient item beside the closed notch. Only the payload of its kind is
// set; the others keep their defaults so equality compares kind and payload.
struct NotchAlert {
    enum class Kind { TimerFinished, Charging, Volume, HeadphonesConnected, AddedToShelf, Unlocked };

    static NotchAlert timerFinished(TimerKind kind);
    static NotchAlert charging(int level);
    static NotchAlert volume(VolumeLevel volume);
    static NotchAlert headphonesConnected(HeadphoneKind kind);
    static NotchAlert addedToShelf();
    static NotchAlert unlocked();

    Kind kind = Kind::Unlocked;
    TimerKind timerKind = TimerKind::Custom;
    int chargingLevel = 0;
    VolumeLevel volumeLevel;
    HeadphoneKind headphoneKind = HeadphoneKind::Headphones;

    friend bool operator==(const NotchAlert &, const NotchAlert &) = default;
};
