/*
 * Pure functions of the seconds elapsed, giving the effect's fade and card scale.
 */
#include "features/home/WeatherEffectTimeline.h"

#include <algorithm>
#include <cmath>

namespace {

double clamped(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// The standard ease-out-back curve, overshoot 1.70158.
double easeOutBack(double p)
{
    const double q = p - 1;
    return 1 + 2.70158 * q * q * q + 1.70158 * q * q;
}

}

namespace WeatherEffectTimeline {

double opacity(double t, double duration)
{
    // With a duration of 3, t=0.2 gives min(0.5, 1)=0.5, and t=2.8 gives min(1, 0.29)=0.29.
    return std::min(clamped(t / 0.4), clamped((duration - t) / 0.7));
}

double cardScale(double t)
{
    return 0.8 + 0.2 * easeOutBack(clamped(t / 0.55));
}

}
