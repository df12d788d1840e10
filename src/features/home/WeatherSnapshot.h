#pragma once

#include <QDateTime>

// One forecast as it arrived: current conditions and today's high and low, in
// the unit that was asked for.
struct WeatherSnapshot {
    double temperature = 0;
    double high = 0;
    double low = 0;
    int code = 0;
    bool isDaytime = true;
    QDateTime fetchedAt;

    bool operator==(const WeatherSnapshot &) const = default;
};
