#pragma once

// The timing of the full-screen weather effect, from the seconds since it
// started alone.
namespace WeatherEffectTimeline {

constexpr double duration = 3.0;

// In over the first 0.4 s, out over the last 0.7 s.
double opacity(double t, double duration = WeatherEffectTimeline::duration);
// The summary card pops in over 0.55 s with a slight overshoot: 0.8 to 1.
double cardScale(double t);

}
