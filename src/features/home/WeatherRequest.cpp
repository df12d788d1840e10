/*
 * Builds the forecast and city-search URLs from the endpoint bases, the coordinates and the
 * locale. Coordinates are written by coordinateText, and the locale chooses the temperature unit
 * and the language. withQuery joins the percent-encoded items onto the base with the given path. A
 * coordinate that is not finite, or a base without a host, gives nothing instead of a URL.
 */
#include "features/home/WeatherRequest.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using QueryItems = std::vector<std::pair<QString, QString>>;

// Every value is percent-encoded in full, so a "+" or "&" in a typed name
// reaches the service as itself; commas stay literal for the field lists.
std::optional<QUrl> withQuery(const QUrl &base, const QString &path, const QueryItems &items)
{
    QByteArray query;
    for (const auto &[key, value] : items) {
        if (!query.isEmpty())
            query += '&';
        // Only the comma is left unencoded: a name "A&B" becomes A%26B, while "a,b" stays a,b.
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value, ",");
    }
    QUrl url = base;
    url.setPath(path);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    // A base without a host, such as an empty or relative one, gives nothing.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

}

namespace WeatherRequest {

std::optional<QString> coordinateText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // double, and 64 bytes hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Example: 52 comes out as "52" and becomes "52.0", while 5e-05 keeps its exponent unchanged.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString temperatureUnit(const QLocale &locale)
{
    // Only the US imperial system gives fahrenheit; the UK imperial system gets celsius.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QStringLiteral("fahrenheit")
                                                                   : QStringLiteral("celsius");
}

QString languageCode(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    // The C locale and AnyLanguage have no usable language code, so English is asked for.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    const QString code = QLocale::languageToCode(language);
    return code.isEmpty() ? QStringLiteral("en") : code;
}

std::optional<QUrl> forecastUrl(
    const WeatherEndpoints &endpoints, double latitude, double longitude, const QLocale &locale)
{
    const auto latitudeText = coordinateText(latitude);
    const auto longitudeText = coordinateText(longitude);
    if (!latitudeText || !longitudeText)
        return std::nullopt;
    return withQuery(endpoints.forecastBase, QStringLiteral("/v1/forecast"),
        {
            {QStringLiteral("latitude"), *latitudeText},
            {QStringLiteral("longitude"), *longitudeText},
            {QStringLiteral("current"), QStringLiteral("temperature_2m,weather_code,is_day")},
            {QStringLiteral("daily"), QStringLiteral("temperature_2m_max,temperature_2m_min")},
            {QStringLiteral("forecast_days"), QStringLiteral("1")},
            {QStringLiteral("timezone"), QStringLiteral("auto")},
            {QStringLiteral("temperature_unit"), temperatureUnit(locale)},
        });
}

std::optional<QUrl> citySearchUrl(
    const WeatherEndpoints &endpoints, const QString &name, const QLocale &locale)
{
    return withQuery(endpoints.geocodingBase, QStringLiteral("/v1/search"),
        {
            {QStringLiteral("name"), name},
            {QStringLiteral("count"), QStringLiteral("1")},
            {QStringLiteral("language"), languageCode(locale)},
        });
}

}
