#pragma once

#include "notch/NotchAlert.h"
#include "notch/UpcomingMeeting.h"

#include <optional>

// The one live item beside the closed notch.
struct CompactActivity {
    enum class Kind { Alert, Meeting, Timer, Music };

    // Everything the choice reads, each value observed by its owner.
    struct Inputs {
        std::optional<NotchAlert> alert;
        std::optional<UpcomingMeeting> upcomingMeeting;
        bool timerIsIdle = true;
        bool isPlaying = false;
        bool hasTrack = false;
        bool showsMeetingReminders = true;
        bool showsTimerInNotch = true;
        bool showsMusicInNotch = true;
    };

    // First match wins: alert, meeting, timer, music. Alerts have no switch
    // here; their posters check theirs before posting.
    static std::optional<CompactActivity> current(const Inputs &inputs);
    // Width of one side of the item; the closed island grows by twice this.
    static double sideWidth(const std::optional<CompactActivity> &activity);
    static double closedWidth(double notchWidth, const std::optional<CompactActivity> &activity);

    Kind kind = Kind::Music;
    std::optional<NotchAlert> alert;
    std::optional<UpcomingMeeting> meeting;

    friend bool operator==(const CompactActivity &, const CompactActivity &) = default;
};
