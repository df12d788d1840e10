#pragma once

#include "features/home/CityMatch.h"
#include "features/home/WeatherSnapshot.h"

#include <QByteArray>
#include <optional>

// Reads the forecast and city look-up answers. Strict: a member that is
// missing, null or of the wrong kind makes the whole answer unreadable, never
// a silent zero.
namespace WeatherDecoder {
std::optional<WeatherSnapshot> forecast(const QByteArray &body, const QDateTime &fetchedAt);
// Nothing for an unreadable answer and for one without results.
std::optional<CityMatch> city(const QByteArray &body);
}
