/*
 * Tests the weather row's view model and the city search view model against a WeatherFixture,
 * whose fake HTTP client lets each test answer or fail requests by hand. The row follows settings
 * and the service: it stays at SetCity while the place is incomplete, loads when it comes on
 * screen, and then shows conditions or a failure with retry. City search trims the query, stores
 * the first result's name, country and coordinates in settings, and tells an empty answer apart
 * from an unreachable service.
 */
#include "features/home/WeatherViewModel.h"
#include "WeatherFixture.h"
#include "fakes/FakeReduceMotion.h"
#include "features/home/CitySearchViewModel.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// Adds a view model wired to the fixture's service and settings. Members are built in declaration
// order, so reduceMotion and the settingsOpened counter exist before model's constructor takes
// them. The settings callback only counts calls.
struct Row : WeatherFixture {
    FakeReduceMotion reduceMotion;
    int settingsOpened = 0;
    WeatherViewModel model {service, settings, reduceMotion, [this] { ++settingsOpened; }};

    using WeatherFixture::WeatherFixture;
};

// One geocoding result each. The search stores them as "name, country" together with the
// coordinates.
const QByteArray berlin
    = R"({"results":[{"name":"Berlin","country":"Germany","latitude":52.52,"longitude":13.41}]})";
const QByteArray paris
    = R"({"results":[{"name":"Paris","country":"France","latitude":48.85,"longitude":2.35}]})";

}

class WeatherViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void temperaturesRoundHalvesAwayFromZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Rounding is half away from zero, so 2.5 gives 3 and -2.5 gives -3, while -0.4 gives 0
        // with no minus sign. NaN, infinities and 1e300 give a dash, and 12345 is written without
        // grouping.
        QTest::newRow("21.4") << 21.4 << "21°";
        QTest::newRow("21.49") << 21.49 << "21°";
        QTest::newRow("0.5") << 0.5 << "1°";
        QTest::newRow("-0.5") << -0.5 << "-1°";
        QTest::newRow("-0.4") << -0.4 << "0°";
        QTest::newRow("2.5") << 2.5 << "3°";
        QTest::newRow("-2.5") << -2.5 << "-3°";
        QTest::newRow("thousands") << 12345.0 << "12345°";
        QTest::newRow("nan") << qQNaN() << "–°";
        QTest::newRow("inf") << qInf() << "–°";
        QTest::newRow("huge") << 1e300 << "–°";
    }
    void temperaturesRoundHalvesAwayFromZero()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WeatherViewModel::temperatureText(value), text);
    }

    void theRowMirrorsServiceAndSettings()
    {
        // Row(false) starts with no city, so the row asks for one. Only once the longitude
        // completes the place does it turn to Loading, and nothing is fetched until it is on
        // screen.
        Row r(false);
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::SetCity);
        r.settings.setWeatherCityName(QStringLiteral("Berlin, Germany"));
        r.settings.setWeatherLatitude(52.52);
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::SetCity);
        r.model.openSettings();
        QCOMPARE(r.settingsOpened, 1);

        r.settings.setWeatherLongitude(13.41);
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::Loading);
        r.model.setIsOnScreen(true);
        QCOMPARE(r.http.pendingCount(), 1);
        // A first fetch that fails leaves no conditions to show, so the row shows Failure and
        // offers retry.
        r.http.failTransport();
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::Failure);
        QVERIFY(r.model.showsRetry());

        // Retry starts a new fetch at once. The answer's 12.3 rounds to 12° and is shown as
        // cloudy.
        r.model.retry();
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::Loading);
        r.http.answer(WeatherFixture::forecast(12.3, 3, 1));
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::Conditions);
        QCOMPARE(r.model.temperature(), "12°");
        QCOMPARE(r.model.label(), "Cloudy");
        QCOMPARE(r.model.highLow(), "H 5°  L -1°");
        QCOMPARE(r.model.symbolName(), "cloud.fill");
        QCOMPARE(r.model.accessibleText(), "Cloudy, 12°. Shows the weather on screen.");

        // A forced refresh that fails keeps the conditions.
        r.model.retry();
        r.http.failTransport();
        QCOMPARE(r.model.rowState(), WeatherViewModel::RowState::Conditions);
        QVERIFY(!r.model.showsRetry());
    }

    // The place is the city's name up to its first comma, as it stands.
    void aClickOnTheConditionsShowsTheirEffect_data()
    {
        QTest::addColumn<std::optional<QString>>("cityName");
        QTest::addColumn<std::optional<QString>>("place");
        QTest::newRow("city, country")
            << std::optional<QString>("New York, United States") << std::optional<QString>("New York");
        QTest::newRow("several commas")
            << std::optional<QString>(" Paris ,Île-de-France, France") << std::optional<QString>(" Paris ");
        QTest::newRow("no comma") << std::optional<QString>("Berlin") << std::optional<QString>("Berlin");
        QTest::newRow("empty name") << std::optional<QString>("") << std::optional<QString>("");
        QTest::newRow("no name") << std::optional<QString>() << std::optional<QString>();
    }

    void aClickOnTheConditionsShowsTheirEffect()
    {
        QFETCH(std::optional<QString>, cityName);
        QFETCH(std::optional<QString>, place);
        Row r;
        QList<WeatherEffectSummary> shown;
        // A separate model gets no settings callback and a sink that records every summary a click
        // emits.
        WeatherViewModel model {r.service, r.settings, r.reduceMotion, {},
            [&shown](const WeatherEffectSummary &summary) { shown << summary; }};
        r.settings.setWeatherCityName(cityName);
        // Before any forecast arrives, a click emits nothing.
        model.showEffect();
        QVERIFY(shown.isEmpty());
        // -2.5 rounds away from zero to -3°. The place is cut from the stored name at the first
        // comma, and no name gives no place.
        r.fetchGood(-2.5);
        model.showEffect();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, WeatherKind::cloudy);
        QCOMPARE(shown.first().temperature, "-3°");
        QCOMPARE(shown.first().place, place);
    }

    void theRowRefreshesEachTimeItComesOnScreen()
    {
        Row r;
        r.model.setIsOnScreen(true);
        r.http.answer(WeatherFixture::forecast());
        r.model.setIsOnScreen(false);
        // Once freshSeconds have passed, showing the row again sends a second request, making two
        // URLs in all.
        r.clock.advance(WeatherService::freshSeconds);
        r.model.setIsOnScreen(true);
        QCOMPARE(r.http.urls.size(), 2);
    }

    void switchedOffTheRowIsHiddenAndAsksNothing()
    {
        Row r;
        // With the switch off, the row is hidden and coming on screen sends nothing. Turning the
        // switch on while on screen fetches at once.
        r.settings.setShowsWeather(false);
        r.model.setIsOnScreen(true);
        QVERIFY(!r.model.isShown());
        QCOMPARE(r.http.urls.size(), 0);
        r.settings.setShowsWeather(true);
        QCOMPARE(r.http.urls.size(), 1);
    }

    void aFoundCityIsStoredAndTheFieldCleared()
    {
        WeatherFixture f(false);
        CitySearchViewModel search(f.service, f.settings);
        QCOMPARE(search.prompt(), "e.g. Istanbul");
        // A query of only whitespace disables search, and calling search anyway sends no request.
        search.setCityQuery("\t  ");
        QVERIFY(!search.canSearch());
        search.search();
        QCOMPARE(f.http.urls.size(), 0);

        search.setCityQuery("  Berlin\t");
        search.search();
        QVERIFY(search.isSearching());
        QVERIFY(!search.canSearch());
        // The query is trimmed before it goes out as the name parameter.
        QCOMPARE(QUrlQuery(f.http.pendingUrl()).queryItemValue("name"), "Berlin");
        // A hit stores the name with its country and the coordinates, clears the field and shows
        // the stored city as the prompt.
        f.http.answer(berlin);
        QCOMPARE(f.settings.weatherCityName(), "Berlin, Germany");
        QCOMPARE(f.settings.weatherLatitude(), 52.52);
        QCOMPARE(f.settings.weatherLongitude(), 13.41);
        QCOMPARE(search.cityQuery(), "");
        QCOMPARE(search.prompt(), "Berlin, Germany");
        QVERIFY(!search.isSearching());
    }

    void aMissKeepsTheTextAndTheCity()
    {
        WeatherFixture f;
        f.settings.setWeatherCityName(QStringLiteral("Berlin, Germany"));
        CitySearchViewModel search(f.service, f.settings);
        search.setCityQuery("Atlantis");
        search.search();
        // An answer with no results is a miss: the text and the stored city stay. The next search
        // clears the flag.
        f.http.answer(R"({"generationtime_ms":0.5})");
        QVERIFY(search.notFound());
        QCOMPARE(search.cityQuery(), "Atlantis");
        QCOMPARE(f.settings.weatherCityName(), "Berlin, Germany");
        search.search();
        QVERIFY(!search.notFound());
    }

    void aServiceOutOfReachIsNotAMiss()
    {
        WeatherFixture f;
        CitySearchViewModel search(f.service, f.settings);
        search.setCityQuery("Berlin");
        search.search();
        // A transport failure sets unreachable, not notFound, keeps the text and ends searching.
        // Searching again clears the flag, and a later empty answer counts as a plain miss.
        f.http.failTransport();
        QVERIFY(search.unreachable());
        QVERIFY(!search.notFound());
        QCOMPARE(search.cityQuery(), "Berlin");
        QVERIFY(!search.isSearching());
        search.search();
        QVERIFY(!search.unreachable());
        f.http.answer(R"({"generationtime_ms":0.5})");
        QVERIFY(search.notFound());
        QVERIFY(!search.unreachable());
    }

    // Return while a search runs starts another; only the newest is applied,
    // whichever answer comes first.
    void theLastSearchStartedWins()
    {
        WeatherFixture f(false);
        CitySearchViewModel search(f.service, f.settings);
        search.setCityQuery("Berlin");
        search.search();
        search.setCityQuery("Paris");
        search.search();
        QCOMPARE(f.http.pendingCount(), 2);
        // answer(1, ...) replies to the second pending request first, which ends searching. The
        // older Berlin answer then leaves the name and latitude untouched.
        f.http.answer(1, paris);
        QCOMPARE(f.settings.weatherCityName(), "Paris, France");
        QVERIFY(!search.isSearching());
        f.http.answer(0, berlin);
        QCOMPARE(f.settings.weatherCityName(), "Paris, France");
        QCOMPARE(f.settings.weatherLatitude(), 48.85);
    }
};

VANTO_TEST_GUILESS_MAIN(WeatherViewModelTest)
#include "WeatherViewModelTest.moc"
