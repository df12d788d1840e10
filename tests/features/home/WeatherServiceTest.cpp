/*
 * Tests the weather layer from the pure pieces upward. It covers the mapping of weather codes to
 * kinds, labels and symbols, then the request builders for coordinates, units, languages and
 * encoded city names. Next come the strict decoders for forecast and city bodies, and then the
 * service itself over the scripted fixture. The service tests run refresh through its rules:
 * nothing happens without a place or when switched off; a forecast younger than 1800 s of the fake
 * clock is kept; a forced refresh keeps the old forecast on failure; a new place clears it; only
 * one fetch runs at a time; a time-out cancels the request. City searches leave the service's
 * loading, failure and snapshot state alone.
 */
#include "WeatherFixture.h"
#include "core/ShownText.h"
#include "features/home/WeatherDecoder.h"
#include "features/home/WeatherKind.h"
#include "features/home/WeatherRequest.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

class WeatherServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weatherCodesMapToKinds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<WeatherKind>("day");
        QTest::addColumn<WeatherKind>("night");
        // Each row is named by its code, so a failure points straight at the code that failed.
        const auto row = [](int code, WeatherKind day, WeatherKind night) {
            QTest::addRow("%d", code) << code << day << night;
        };
        row(0, WeatherKind::clearDay, WeatherKind::clearNight);
        // Codes 1 and 2 are partly cloudy by day but clear at night.
        row(1, WeatherKind::partlyCloudy, WeatherKind::clearNight);
        row(2, WeatherKind::partlyCloudy, WeatherKind::clearNight);
        row(3, WeatherKind::cloudy, WeatherKind::cloudy);
        // Codes just outside each range, negative codes and codes past the top all fall back to
        // cloudy, by day and by night.
        for (int code : {-1, 4, 44, 46, 47, 49, 50, 58, 60, 68, 70, 78, 79, 83, 84, 87, 94, 100})
            row(code, WeatherKind::cloudy, WeatherKind::cloudy);
        row(45, WeatherKind::fog, WeatherKind::fog);
        row(48, WeatherKind::fog, WeatherKind::fog);
        // Only the ends of each range are checked. 51 and 57 are drizzle, while 50 and 58 in the
        // fallback list are cloudy.
        row(51, WeatherKind::drizzle, WeatherKind::drizzle);
        row(57, WeatherKind::drizzle, WeatherKind::drizzle);
        // The rain ranges end at 61 to 67 and 80 to 82; the neighbours 60, 68, 79 and 83 fall back
        // to cloudy.
        for (int code : {61, 67, 80, 82})
            row(code, WeatherKind::rain, WeatherKind::rain);
        // The snow ranges are 71 to 77 and 85 to 86; 70, 78, 84 and 87 are cloudy.
        for (int code : {71, 77, 85, 86})
            row(code, WeatherKind::snow, WeatherKind::snow);
        // Thunderstorm runs from 95 to 99, with 94 and 100 cloudy.
        row(95, WeatherKind::thunderstorm, WeatherKind::thunderstorm);
        row(99, WeatherKind::thunderstorm, WeatherKind::thunderstorm);
    }
    void weatherCodesMapToKinds()
    {
        QFETCH(int, code);
        QFETCH(WeatherKind, day);
        QFETCH(WeatherKind, night);
        QCOMPARE(WeatherKinds::fromCode(code, true), day);
        QCOMPARE(WeatherKinds::fromCode(code, false), night);
    }

    void kindsHaveTheirLabelsAndSymbols()
    {
        QCOMPARE(WeatherKinds::label(WeatherKind::clearNight), "Clear");
        QCOMPARE(WeatherKinds::symbolName(WeatherKind::clearNight), "moon.stars.fill");
        QCOMPARE(WeatherKinds::label(WeatherKind::thunderstorm), "Thunderstorm");
        QCOMPARE(WeatherKinds::symbolName(WeatherKind::thunderstorm), "cloud.bolt.rain.fill");
    }

    void coordinatesAreWrittenShortestWithAPoint_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The shortest text that reads back the same value, except that a whole number keeps a
        // trailing .0, a very small value keeps exponent form, and negative zero keeps its sign.
        QTest::newRow("decimal") << 52.52 << "52.52";
        QTest::newRow("whole") << 52.0 << "52.0";
        QTest::newRow("tiny") << 5e-05 << "5e-05";
        QTest::newRow("small") << 0.0001 << "0.0001";
        QTest::newRow("hundred") << 100.0 << "100.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("negative") << -122.4194 << "-122.4194";
    }
    void coordinatesAreWrittenShortestWithAPoint()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QLocale german(QLocale::German, QLocale::Germany);
        // German is made the default locale because it writes a comma as the decimal point. The
        // coordinate must still use a point, which shows the text does not depend on the default
        // locale.
        QLocale::setDefault(german);
        QCOMPARE(WeatherRequest::coordinateText(value), text);
        // Puts the default locale back so later tests see the C locale.
        QLocale::setDefault(QLocale::c());
    }

    void forecastRequestNamesItsFieldsInOrder()
    {
        // An empty base gives the built-in host seen in the expected URL. The German locale yields
        // celsius.
        const auto url
            = WeatherRequest::forecastUrl({}, 52.52, 13.41, QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(url);
        QCOMPARE(url->toString(QUrl::FullyEncoded),
            "https://api.open-meteo.com/v1/forecast?latitude=52.52&longitude=13.41"
            "&current=temperature_2m,weather_code,is_day&daily=temperature_2m_max,temperature_2m_min"
            "&forecast_days=1&timezone=auto&temperature_unit=celsius");
        // A NaN latitude yields no URL at all, so no request is sent.
        QVERIFY(!WeatherRequest::forecastUrl({}, qQNaN(), 13.41, QLocale()));
    }

    void unitAndLanguageFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("language");
        // Only the US locale asks for fahrenheit; the C locale falls back to celsius and English.
        QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "fahrenheit"
                            << "en";
        QTest::newRow("UK") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "celsius"
                            << "en";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "celsius"
                                << "de";
        QTest::newRow("C") << QLocale::c() << "celsius"
                           << "en";
    }
    void unitAndLanguageFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, unit);
        QFETCH(QString, language);
        QCOMPARE(WeatherRequest::temperatureUnit(locale), unit);
        QCOMPARE(WeatherRequest::languageCode(locale), language);
    }

    void citySearchSendsTheNameEncodedInFull_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space") << "New York"
                               << "New%20York";
        QTest::newRow("accents") << QStringLiteral("S\u00e3o Paulo") << "S%C3%A3o%20Paulo";
        QTest::newRow("delimiters") << "Saint-Denis & Co+#"
                                    << "Saint-Denis%20%26%20Co%2B%23";
        // Query delimiters inside the name are encoded, so they cannot add count or language
        // parameters of their own.
        QTest::newRow("injection") << "x&count=50&language=zz"
                                   << "x%26count%3D50%26language%3Dzz";
    }
    void citySearchSendsTheNameEncodedInFull()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        const auto url = WeatherRequest::citySearchUrl({}, name, QLocale::c());
        QVERIFY(url);
        QCOMPARE(url->toString(QUrl::FullyEncoded),
            "https://geocoding-api.open-meteo.com/v1/search?name=" + encoded + "&count=1&language=en");
        // Decoding the name back from the query gives exactly the text that was typed.
        QCOMPARE(QUrlQuery(*url).queryItemValue("name", QUrl::FullyDecoded), name);
    }

    void forecastBodiesDecodeStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("isDaytime");
        const QByteArray good = WeatherFixture::forecast();
        QTest::newRow("good") << good << true << true;
        QTest::newRow("night") << WeatherFixture::forecast(3.4, 2, 0) << true << false;
        // An is_day of 2 gives night, as 0 does.
        QTest::newRow("is_day 2 is night") << WeatherFixture::forecast(3.4, 2, 2) << true << false;
        // A code the mapping does not know still decodes; the kind falls back to cloudy.
        QTest::newRow("unknown code") << WeatherFixture::forecast(3.4, 1234) << true << true;
        // Each edit changes a copy of the good body, leaving good untouched for later rows.
        const auto edit
            = [&](const char *from, const char *to) { return QByteArray(good).replace(from, to); };
        // Without is_day the body is refused rather than defaulting to day or night.
        QTest::newRow("no is_day") << edit(",\"is_day\":1", "") << false << false;
        QTest::newRow("null temperature")
            << edit("\"temperature_2m\":3.4", "\"temperature_2m\":null") << false << false;
        QTest::newRow("text temperature")
            << edit("\"temperature_2m\":3.4", "\"temperature_2m\":\"3.4\"") << false << false;
        // A code with a fraction is refused.
        QTest::newRow("fractional code")
            << edit("\"weather_code\":3", "\"weather_code\":3.5") << false << false;
        QTest::newRow("empty max") << edit("[4.6]", "[]") << false << false;
        QTest::newRow("text in min") << edit("[-1.2]", "[\"x\"]") << false << false;
        // A number too large for a double is refused.
        QTest::newRow("huge number") << edit("3.4", "1e400") << false << false;
        QTest::newRow("no daily") << edit("\"daily\"", "\"weekly\"") << false << false;
        QTest::newRow("truncated") << good.left(good.size() / 2) << false << false;
        QTest::newRow("error answer") << QByteArray(
            R"({"error":true,"reason":"Latitude must be in range of -90 to 90°. Given: 91.0."})")
                                      << false << false;
        QTest::newRow("html") << QByteArray("<html><body>Sign in to the network</body></html>") << false
                              << false;
        QTest::newRow("empty") << QByteArray() << false << false;
        QTest::newRow("array") << QByteArray("[1,2]") << false << false;
    }
    void forecastBodiesDecodeStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        QFETCH(bool, isDaytime);
        // The fetch time is passed in and returned as fetchedAt; the decoder reads no clock of its
        // own.
        const QDateTime at(QDate(2025, 1, 15), QTime(14, 45));
        const auto snapshot = WeatherDecoder::forecast(body, at);
        QCOMPARE(snapshot.has_value(), decodes);
        if (snapshot) {
            QCOMPARE(snapshot->temperature, 3.4);
            QCOMPARE(snapshot->high, 4.6);
            QCOMPARE(snapshot->low, -1.2);
            QCOMPARE(snapshot->isDaytime, isDaytime);
            QCOMPARE(snapshot->fetchedAt, at);
        }
    }

    void cityAnswersGiveTheFirstMatch_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::newRow("with country") << QByteArray(
            R"({"results":[{"id":2950159,"name":"Berlin","latitude":52.52437,"longitude":13.41053,
                "country_code":"DE","country":"Germany","admin1":"Land Berlin"}],"generationtime_ms":1.2})")
                                      << "Berlin, Germany";
        QTest::newRow("no country") << QByteArray(
            R"({"results":[{"name":"Berlin","latitude":52.5,"longitude":13.4}]})")
                                    << "Berlin";
        QTest::newRow("null country") << QByteArray(
            R"({"results":[{"name":"Berlin","country":null,"latitude":52.5,"longitude":13.4}]})")
                                      << "Berlin";
        // Only the first result is used, even when a later one has a country.
        QTest::newRow("two results") << QByteArray(
            R"({"results":[{"name":"Berlin","latitude":52.5,"longitude":13.4},
                {"name":"Berlin","country":"United States","latitude":44.4,"longitude":-71.1}]})")
                                     << "Berlin";
        QTest::newRow("results missing") << QByteArray(R"({"generationtime_ms":0.5})") << QString();
        QTest::newRow("results null") << QByteArray(R"({"results":null})") << QString();
        QTest::newRow("results empty") << QByteArray(R"({"results":[]})") << QString();
        // A latitude given as text rejects the whole match.
        QTest::newRow("text latitude")
            << QByteArray(R"({"results":[{"name":"Berlin","latitude":"52.5","longitude":13.4}]})")
            << QString();
        QTest::newRow("not json") << QByteArray("Bad Gateway") << QString();
        // A 512 KiB name; what is shown is cut to ShownText::maxOneLineCharacters.
        const QByteArray huge(512 * 1024, 'x');
        QTest::newRow("name over the cap")
            << QByteArray(R"({"results":[{"name":")" + huge + R"(","latitude":52.5,"longitude":13.4}]})")
            << QString(huge.left(ShownText::maxOneLineCharacters));
        // The cut is applied after the name and country are joined, so the country is what gets
        // shortened.
        QTest::newRow("country over the cap")
            << QByteArray(R"({"results":[{"name":"Berlin","country":")" + huge
                   + R"(","latitude":52.5,"longitude":13.4}]})")
            << QString("Berlin, " + huge).left(ShownText::maxOneLineCharacters);
    }
    void cityAnswersGiveTheFirstMatch()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        const auto match = WeatherDecoder::city(body);
        // No match compares as an empty string, so the rows expecting an empty name expect no
        // match.
        QCOMPARE(match ? match->displayName : QString(), name);
    }

    void switchedOffOrWithoutAPlaceNothingHappens()
    {
        WeatherFixture f(false);
        // Counts loading changes, to show that no fetch even started.
        QSignalSpy loading(&f.service, &WeatherService::isLoadingChanged);
        f.service.refresh(true);
        // A latitude alone is not a place, so the second refresh sends nothing either.
        f.settings.setWeatherLatitude(52.52);
        f.service.refresh(true);
        QCOMPARE(f.http.urls.size(), 0);

        f.settings.setWeatherLongitude(13.41);
        // Even with both coordinates set, switching weather off stops the forced refresh.
        f.settings.setShowsWeather(false);
        f.service.refresh(true);
        QCOMPARE(f.http.urls.size(), 0);
        QCOMPARE(loading.count(), 0);
        QVERIFY(!f.service.didFail());
    }

    void aGoodFetchGivesTheSnapshot()
    {
        WeatherFixture f;
        f.service.refresh(false);
        QVERIFY(f.service.isLoading());
        QVERIFY(!f.service.snapshot());
        // The coordinate is sent exactly as setPlace gave it.
        QCOMPARE(QUrlQuery(f.http.pendingUrl()).queryItemValue("latitude"), "52.52");
        f.http.answer(WeatherFixture::forecast(21.4, 0, 1));
        QVERIFY(!f.service.isLoading());
        QVERIFY(!f.service.didFail());
        QCOMPARE(f.service.snapshot()->temperature, 21.4);
        // The snapshot is stamped with the fake clock's time of the answer.
        QCOMPARE(f.service.snapshot()->fetchedAt, f.clock.now());
    }

    void aFreshForecastIsKeptUntilHalfAnHourPassed()
    {
        WeatherFixture f;
        f.fetchGood();
        const auto first = f.service.snapshot();
        // 1799 s after the fetch the forecast is still fresh, and refresh(false) sends nothing. At
        // 1800 s it fetches again, keeping the old snapshot until the answer replaces it.
        f.clock.advance(1799);
        f.service.refresh(false);
        QCOMPARE(f.http.urls.size(), 1);

        f.clock.advance(1);
        f.service.refresh(false);
        QCOMPARE(f.http.urls.size(), 2);
        QVERIFY(f.service.isLoading());
        QCOMPARE(f.service.snapshot(), first);
        f.http.answer(WeatherFixture::forecast(5));
        QCOMPARE(f.service.snapshot()->temperature, 5.0);
    }

    // The age counts through a suspend and ignores the wall clock being set back.
    void freshnessFollowsTheClockThatCountsThroughSuspend()
    {
        WeatherFixture f;
        f.fetchGood();
        // Four hours spent suspended still age the forecast past 1800 s.
        f.clock.suspend(4 * 3600);
        f.service.refresh(false);
        QCOMPARE(f.http.urls.size(), 2);
    }

    void aForcedRefreshFetchesAndKeepsTheOldForecastOnFailure()
    {
        WeatherFixture f;
        f.fetchGood();
        const auto first = f.service.snapshot();
        // A forced refresh fetches although the forecast is only seconds old.
        f.service.refresh(true);
        QCOMPARE(f.http.urls.size(), 2);
        QCOMPARE(f.service.snapshot(), first);
        // An empty object fails to decode; the failure is flagged and the old snapshot stays.
        f.http.answer("{}");
        QVERIFY(f.service.didFail());
        QCOMPARE(f.service.snapshot(), first);
        QVERIFY(!f.service.isLoading());
    }

    void aNewPlaceClearsTheForecastEvenWhenForced()
    {
        WeatherFixture f;
        f.fetchGood();
        f.setPlace(40.71, -74.01);
        // Changing place drops the old snapshot at once, even when forced, so a forecast for the
        // old place is never shown for the new one. After the failure nothing is left to show.
        f.service.refresh(true);
        QVERIFY(!f.service.snapshot());
        QCOMPARE(QUrlQuery(f.http.pendingUrl()).queryItemValue("longitude"), "-74.01");
        f.http.failTransport();
        QVERIFY(f.service.didFail());
        QVERIFY(!f.service.snapshot());
    }

    void aRefreshDuringAFetchIsDropped()
    {
        WeatherFixture f;
        f.service.refresh(false);
        // Forced or not, a refresh while a request is loading sends no second request.
        f.service.refresh(true);
        f.service.refresh(false);
        QCOMPARE(f.http.urls.size(), 1);
    }

    // The place changes while a fetch runs: the next refresh fetches for the new one.
    void aPlaceChangedDuringAFetchIsFetchedNextTime()
    {
        WeatherFixture f;
        f.service.refresh(false);
        f.setPlace(48.85, 2.35);
        // The answer for the old place is still accepted. The next non-forced refresh sees that
        // the place differs and drops that snapshot, fresh as it is.
        f.http.answer(WeatherFixture::forecast());
        QVERIFY(f.service.snapshot());
        f.service.refresh(false);
        QVERIFY(!f.service.snapshot());
        QCOMPARE(QUrlQuery(f.http.pendingUrl()).queryItemValue("latitude"), "48.85");
    }

    void aStalledRequestTimesOutAndCanBeRetried()
    {
        WeatherFixture f;
        f.service.refresh(false);
        // One second before the time-out the request is still loading. At the time-out it fails,
        // is cancelled once, and leaves nothing pending.
        f.clock.advance(WeatherService::timeoutSeconds - 1);
        QVERIFY(f.service.isLoading());
        f.clock.advance(1);
        QVERIFY(!f.service.isLoading());
        QVERIFY(f.service.didFail());
        QCOMPARE(f.http.cancelled, 1);
        QCOMPARE(f.http.pendingCount(), 0);

        // Retrying clears the failure flag as soon as the new request starts.
        f.service.refresh(true);
        QVERIFY(!f.service.didFail());
        f.http.answer(WeatherFixture::forecast());
        QVERIFY(f.service.snapshot());
    }

    void aFailureAtTheStartCanBeRetried()
    {
        WeatherFixture f;
        f.service.refresh(false);
        // A 503 right away fails. A plain refresh then retries, since no forecast is held to make
        // it skip.
        f.http.answer(0, "Service Unavailable", 503);
        QVERIFY(f.service.didFail());
        f.service.refresh(false);
        QVERIFY(!f.service.didFail());
        QVERIFY(f.service.isLoading());
    }

    void citySearchTouchesNothingOfTheService()
    {
        WeatherFixture f;
        std::optional<CityMatch> found;
        QObject context;
        f.service.searchCity(
            "Berlin", &context, [&](const CitySearchResult &result) { found = result.match; });
        // A search does not count as loading, and its answer sets neither the snapshot nor the
        // failure flag.
        QVERIFY(!f.service.isLoading());
        f.http.answer(
            R"({"results":[{"name":"Berlin","country":"Germany","latitude":52.5,"longitude":13.4}]})");
        QCOMPARE(found->displayName, "Berlin, Germany");
        QCOMPARE(found->latitude, 52.5);
        QVERIFY(!f.service.snapshot());
        QVERIFY(!f.service.didFail());
    }

    void aCitySearchWhoseAskerIsGoneIsDropped()
    {
        WeatherFixture f;
        bool answered = false;
        auto context = std::make_unique<QObject>();
        f.service.searchCity("Berlin", context.get(), [&](const CitySearchResult &) { answered = true; });
        // The context is destroyed before the answer comes, so the callback must never run.
        context.reset();
        f.http.answer(R"({"results":[]})");
        QVERIFY(!answered);
    }
};

VANTO_TEST_GUILESS_MAIN(WeatherServiceTest)
#include "WeatherServiceTest.moc"
