/*
 * Shared setup for the weather service tests. The scripted HTTP client answers only when a test
 * calls answer(), and the fake clock sets the forecast's age, so each test decides when a request
 * ends and how old its result is. The service reads the locale through a callback over the locale
 * field.
 */
#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeHttpClient.h"
#include "features/home/WeatherService.h"
#include "shared/AppSettings.h"

// The service over scripted HTTP, in virtual time, with Berlin set.
struct WeatherFixture {
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    FakeHttpClient http;
    QLocale locale {QLocale::English, QLocale::UnitedKingdom};
    // Declared after the settings, client, clock and locale it uses, so those exist before it.
    WeatherService service {settings, http, clock, {}, [this] { return locale; }};

    // Passing false leaves no coordinates set, which keeps the service from fetching.
    explicit WeatherFixture(bool withPlace = true)
    {
        if (withPlace)
            setPlace(52.52, 13.41);
    }

    void setPlace(double latitude, double longitude)
    {
        settings.setWeatherLatitude(latitude);
        settings.setWeatherLongitude(longitude);
    }

    // The three arguments fill %1 to %3 in the current block. The daily high of 4.6 and low of
    // -1.2 stay fixed, and the decoder tests check for those values.
    static QByteArray forecast(double temperature = 3.4, int code = 3, int isDay = 1)
    {
        return QStringLiteral(R"({"latitude":52.52,"longitude":13.419998,"utc_offset_seconds":3600,
            "current_units":{"temperature_2m":"°C"},
            "current":{"time":"2025-01-15T14:45","interval":900,"temperature_2m":%1,"weather_code":%2,"is_day":%3},
            "daily":{"time":["2025-01-15"],"temperature_2m_max":[4.6],"temperature_2m_min":[-1.2]}})")
            .arg(temperature)
            .arg(code)
            .arg(isDay)
            .toUtf8();
    }

    // A refresh that ends with a good forecast.
    void fetchGood(double temperature = 3.4)
    {
        // A non-forced refresh, which fetches only because no fresh forecast is held yet.
        service.refresh(false);
        http.answer(forecast(temperature));
    }
};
