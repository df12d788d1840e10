/*
 * Maps weather codes to the nine kinds, and each kind to a translatable label and a symbol name.
 * The table's rows follow the enum's order, so label and symbolName index it by the kind's number.
 * fromCode tests code ranges in turn and falls through to cloudy.
 */
#include "features/home/WeatherKind.h"

#include <QCoreApplication>

namespace {

struct KindInfo {
    const char *label;
    const char *symbol;
};

// Row order must match the WeatherKind enum, so a new kind needs its row at the same position.
// Labels are only marked here under the Weather context and are translated when label reads them.
constexpr KindInfo table[] = {
    {QT_TRANSLATE_NOOP("Weather", "Clear"), "sun.max.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Clear"), "moon.stars.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Partly cloudy"), "cloud.sun.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Cloudy"), "cloud.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Fog"), "cloud.fog.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Drizzle"), "cloud.drizzle.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Rain"), "cloud.rain.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Snow"), "cloud.snow.fill"},
    {QT_TRANSLATE_NOOP("Weather", "Thunderstorm"), "cloud.bolt.rain.fill"},
};

bool within(int code, int low, int high)
{
    return code >= low && code <= high;
}

}

namespace WeatherKinds {

WeatherKind fromCode(int code, bool isDaytime)
{
    if (code == 0)
        return isDaytime ? WeatherKind::clearDay : WeatherKind::clearNight;
    // At night, codes 1 and 2 give clearNight, not a partly cloudy night.
    if (code == 1 || code == 2)
        return isDaytime ? WeatherKind::partlyCloudy : WeatherKind::clearNight;
    if (code == 45 || code == 48)
        return WeatherKind::fog;
    // Ranges are inclusive: 51 and 57 are both drizzle.
    if (within(code, 51, 57))
        return WeatherKind::drizzle;
    if (within(code, 61, 67) || within(code, 80, 82))
        return WeatherKind::rain;
    if (within(code, 71, 77) || code == 85 || code == 86)
        return WeatherKind::snow;
    if (within(code, 95, 99))
        return WeatherKind::thunderstorm;
    return WeatherKind::cloudy;
}

QString label(WeatherKind kind)
{
    return QCoreApplication::translate("Weather", table[int(kind)].label);
}

QString symbolName(WeatherKind kind)
{
    return QString::fromLatin1(table[int(kind)].symbol);
}

bool flickers(WeatherKind kind)
{
    return kind == WeatherKind::drizzle || kind == WeatherKind::rain || kind == WeatherKind::snow
        || kind == WeatherKind::thunderstorm;
}

}
