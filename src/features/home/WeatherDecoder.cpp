/*
 * Parses the JSON answers of the forecast and the city look-up into typed values. Small helpers
 * accept a value only when its JSON kind fits: a finite number, a whole number within int range,
 * an array made only of numbers, or a place with a string name, numeric coordinates and an
 * optional string country. forecast needs every current and daily field and returns nothing if any
 * one fails, while city checks every result and keeps the first.
 */
#include "features/home/WeatherDecoder.h"

#include "core/ShownText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace {

std::optional<QJsonObject> object(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Both parse errors and documents whose top level is an array or a scalar count as unreadable.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<double> number(const QJsonValue &value)
{
    // isDouble is true for every JSON number, whole or not; strings, booleans and nulls are
    // refused.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

std::optional<int> integer(const QJsonValue &value)
{
    const auto n = number(value);
    // Only a whole value within int range passes, so 3.0 gives 3, while 3.5 or 3e10 give nothing.
    if (!n || std::trunc(*n) != *n || *n < std::numeric_limits<int>::min()
        || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

// The first of an array of numbers; nothing when empty or any element is not a number.
std::optional<double> firstOfNumbers(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        // Every element is checked, so [12.5, null] is refused even though its first element is a
        // number.
        if (!number(element))
            return std::nullopt;
    }
    return array.isEmpty() ? std::nullopt : number(array.first());
}

struct Place {
    QString name;
    std::optional<QString> country;
    double latitude;
    double longitude;
};

std::optional<Place> place(const QJsonValue &value)
{
    // toObject on a non-object gives an empty object, so the reads below are harmless before the
    // isObject check.
    const QJsonObject result = value.toObject();
    const QJsonValue country = result.value(QLatin1String("country"));
    const auto latitude = number(result.value(QLatin1String("latitude")));
    const auto longitude = number(result.value(QLatin1String("longitude")));
    // A country may be absent or null; only a present country that is not a string rejects the
    // place.
    const bool countryMissing = country.isNull() || country.isUndefined();
    if (!value.isObject() || !result.value(QLatin1String("name")).isString() || !latitude || !longitude
        || (!countryMissing && !country.isString()))
        return std::nullopt;
    return Place {result.value(QLatin1String("name")).toString(),
        countryMissing ? std::nullopt : std::optional(country.toString()), *latitude, *longitude};
}

}

namespace WeatherDecoder {

std::optional<WeatherSnapshot> forecast(const QByteArray &body, const QDateTime &fetchedAt)
{
    const auto root = object(body);
    if (!root)
        return std::nullopt;
    const QJsonObject current = root->value(QLatin1String("current")).toObject();
    const QJsonObject daily = root->value(QLatin1String("daily")).toObject();
    const auto temperature = number(current.value(QLatin1String("temperature_2m")));
    const auto code = integer(current.value(QLatin1String("weather_code")));
    // is_day must be a whole number and means day only when it equals 1, so 0 or any other integer
    // means night.
    const auto isDay = integer(current.value(QLatin1String("is_day")));
    // Only today's high and low are used, taken from the first entries of the daily arrays.
    const auto high = firstOfNumbers(daily.value(QLatin1String("temperature_2m_max")));
    const auto low = firstOfNumbers(daily.value(QLatin1String("temperature_2m_min")));
    if (!temperature || !code || !isDay || !high || !low)
        return std::nullopt;
    return WeatherSnapshot {*temperature, *high, *low, *code, *isDay == 1, fetchedAt};
}

std::optional<CityMatch> city(const QByteArray &body)
{
    const auto root = object(body);
    if (!root)
        return std::nullopt;
    const QJsonValue results = root->value(QLatin1String("results"));
    if (!results.isArray())
        return std::nullopt;
    std::optional<Place> first;
    // One malformed entry anywhere rejects the whole answer, even after a good first one.
    for (const QJsonValue &value : results.toArray()) {
        const auto candidate = place(value);
        if (!candidate)
            return std::nullopt;
        if (!first)
            first = candidate;
    }
    // An empty results array yields nothing, just as an unreadable answer does.
    if (!first)
        return std::nullopt;
    // Name Paris with country France gives "Paris, France"; without a country, the name stands
    // alone.
    const QString name = first->country ? first->name + QStringLiteral(", ") + *first->country : first->name;
    // The name is kept in the settings and shown on one line.
    return CityMatch {ShownText::oneLine(name), first->latitude, first->longitude};
}

}
