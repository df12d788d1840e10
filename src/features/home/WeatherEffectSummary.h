#pragma once

#include "features/home/WeatherKind.h"

#include <QString>
#include <optional>

// What the full-screen weather effect shows: the sky of `kind` and a card
// with its symbol, the temperature (already written, such as 12°) and the
// condition with the place.
struct WeatherEffectSummary {
    WeatherKind kind = WeatherKind::cloudy;
    QString temperature;
    std::optional<QString> place;

    // The condition's label, then " · " and the place when there is one.
    QString subtitle() const;

    friend bool operator==(const WeatherEffectSummary &, const WeatherEffectSummary &) = default;
};
