/*
 * Gives each hover speed a stored key, a translatable label and an open delay in seconds. The case
 * table reaches the generic StoredEnum lookups through casesOf.
 */
#include "shared/HoverOpenSpeed.h"

namespace {
constexpr EnumCase<HoverOpenSpeed> hoverOpenSpeedCases[] = {
    {HoverOpenSpeed::quick, "quick", QT_TRANSLATE_NOOP("Labels", "Quick")},
    {HoverOpenSpeed::normal, "normal", QT_TRANSLATE_NOOP("Labels", "Normal")},
    {HoverOpenSpeed::relaxed, "relaxed", QT_TRANSLATE_NOOP("Labels", "Relaxed")},
};
}

template <> std::span<const EnumCase<HoverOpenSpeed>> casesOf<HoverOpenSpeed>()
{
    return hoverOpenSpeedCases;
}

double hoverOpenDelay(HoverOpenSpeed speed)
{
    switch (speed) {
    case HoverOpenSpeed::quick:
        return 0.04;
    case HoverOpenSpeed::normal:
        return 0.12;
    case HoverOpenSpeed::relaxed:
        return 0.35;
    }
    // A value outside the three cases falls back to the normal delay of 0.12 s.
    return 0.12;
}
