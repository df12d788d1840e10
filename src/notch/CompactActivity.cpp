/*
 * Chooses the single item shown beside the closed notch from a snapshot of inputs, then sizes the
 * island for it. current() makes the choice; sideWidth() and closedWidth() turn that choice into
 * widths.
 */
#include "notch/CompactActivity.h"

std::optional<CompactActivity> CompactActivity::current(const Inputs &inputs)
{
    // The order of these checks sets the priority: a pending alert hides meetings, timers and
    // music alike.
    if (inputs.alert)
        return CompactActivity {Kind::Alert, inputs.alert, std::nullopt};
    if (inputs.showsMeetingReminders && inputs.upcomingMeeting)
        return CompactActivity {Kind::Meeting, std::nullopt, inputs.upcomingMeeting};
    if (inputs.showsTimerInNotch && !inputs.timerIsIdle)
        return CompactActivity {Kind::Timer, std::nullopt, std::nullopt};
    if (inputs.showsMusicInNotch && inputs.isPlaying && inputs.hasTrack)
        return CompactActivity {Kind::Music, std::nullopt, std::nullopt};
    return std::nullopt;
}

double CompactActivity::sideWidth(const std::optional<CompactActivity> &activity)
{
    if (!activity)
        return 0;
    switch (activity->kind) {
    case Kind::Meeting:
        return 112;
    case Kind::Alert:
        // Charging and volume alerts take the narrow 66 side and other alerts take 86. For
        // example, a 200 notch with a volume alert closes at 200 + 2 × 66 = 332.
        return activity->alert->kind == NotchAlert::Kind::Charging
                || activity->alert->kind == NotchAlert::Kind::Volume
            ? 66
            : 86;
    case Kind::Timer:
    case Kind::Music:
        return 66;
    }
    // Reached only for a kind outside the enumeration.
    return 0;
}

double CompactActivity::closedWidth(double notchWidth, const std::optional<CompactActivity> &activity)
{
    return notchWidth + 2 * sideWidth(activity);
}
