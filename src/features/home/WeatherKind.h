#pragma once

#include <QMetaType>
#include <QString>

// The condition category of a WMO weather code, with its label and symbol.
enum class WeatherKind { clearDay, clearNight, partlyCloudy, cloudy, fog, drizzle, rain, snow, thunderstorm };
Q_DECLARE_METATYPE(WeatherKind)

namespace WeatherKinds {
// Every code the table does not name, negative ones included, is cloudy.
WeatherKind fromCode(int code, bool isDaytime);
QString label(WeatherKind kind);
QString symbolName(WeatherKind kind);
// Rain, snow and storms flicker; the calmer kinds pulse.
bool flickers(WeatherKind kind);
}
