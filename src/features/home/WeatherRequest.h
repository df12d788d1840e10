#pragma once

#include <QLocale>
#include <QUrl>
#include <optional>

// The addresses of the forecast and the city look-up. The bases are the
// public service's hosts; tests point them at a loopback server.
struct WeatherEndpoints {
    QUrl forecastBase {QStringLiteral("https://api.open-meteo.com")};
    QUrl geocodingBase {QStringLiteral("https://geocoding-api.open-meteo.com")};
};

namespace WeatherRequest {
// The shortest text that reads back as the same double, with a point, and
// one decimal zero on whole numbers (52.52, 52.0, 5e-05); nothing when not finite.
std::optional<QString> coordinateText(double value);
QString temperatureUnit(const QLocale &locale);
QString languageCode(const QLocale &locale);
std::optional<QUrl> forecastUrl(
    const WeatherEndpoints &endpoints, double latitude, double longitude, const QLocale &locale);
std::optional<QUrl> citySearchUrl(
    const WeatherEndpoints &endpoints, const QString &name, const QLocale &locale);
}
