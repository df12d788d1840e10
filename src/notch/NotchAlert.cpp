/*
 * Builds each kind of alert from a default one, setting only its kind and that kind's payload. The
 * other fields keep their defaults, so two alerts of one kind compare equal exactly when their
 * payloads do.
 */
#include "notch/NotchAlert.h"

NotchAlert NotchAlert::timerFinished(TimerKind kind)
{
    NotchAlert alert;
    alert.kind = Kind::TimerFinished;
    alert.timerKind = kind;
    return alert;
}

NotchAlert NotchAlert::charging(int level)
{
    NotchAlert alert;
    alert.kind = Kind::Charging;
    alert.chargingLevel = level;
    return alert;
}

NotchAlert NotchAlert::volume(VolumeLevel volume)
{
    NotchAlert alert;
    alert.kind = Kind::Volume;
    alert.volumeLevel = volume;
    return alert;
}

NotchAlert NotchAlert::headphonesConnected(HeadphoneKind kind)
{
    NotchAlert alert;
    alert.kind = Kind::HeadphonesConnected;
    alert.headphoneKind = kind;
    return alert;
}

NotchAlert NotchAlert::addedToShelf()
{
    NotchAlert alert;
    alert.kind = Kind::AddedToShelf;
    return alert;
}

NotchAlert NotchAlert::unlocked()
{
    NotchAlert alert;
    alert.kind = Kind::Unlocked;
    return alert;
}
