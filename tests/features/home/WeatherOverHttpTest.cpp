/*
 * Runs the weather service against the real network client and a local HTTP server. It checks the
 * exact request line sent, that malformed, failing, stalled and endless answers all end as
 * failures with no forecast, that a refused connection fails, and that a city name travels
 * percent-encoded. The service gets the server's base URL for both of its endpoints. Tests wait on
 * the event loop, for up to 20 s, for loading to end, because real sockets answer asynchronously.
 */
#include "LoopbackHttpServer.h"
#include "WeatherFixture.h"
#include "platform/linux/NetworkHttpClient.h"

#include <QNetworkProxy>
#include <QTest>

namespace {

// The service over the real HTTP client, talking to a loopback server. The
// client's own time-out is short so a stalled server ends quickly.
struct OverHttp {
    LoopbackHttpServer server;
    NetworkHttpClient http {1500};
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    // Both endpoints point at the loopback server. With the US English locale the forecast asks
    // for fahrenheit and the search asks for English.
    WeatherService service {settings, http, clock, {server.base(), server.base()},
        [] { return QLocale(QLocale::English, QLocale::UnitedStates); }};

    OverHttp()
    {
        settings.setWeatherLatitude(40.71);
        settings.setWeatherLongitude(-74.01);
    }

    bool refreshEnds()
    {
        // Forced, so no held forecast can cause the request to be skipped.
        service.refresh(true);
        // qWaitFor spins the event loop so the reply can be processed; it returns false if loading
        // has not ended within 20 s.
        return QTest::qWaitFor([this] { return !service.isLoading(); }, 20000);
    }
};

}

class WeatherOverHttpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without this, a system proxy could carry requests meant for the loopback address.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void aForecastArrivesForTheExactRequest()
    {
        OverHttp t;
        t.server.route(
            "/v1/forecast", {LoopbackHttpServer::Mode::Answer, 200, WeatherFixture::forecast(71.6, 61, 0)});
        QVERIFY(t.refreshEnds());
        // The coordinates appear exactly as they were set, the fields are named in a fixed order,
        // and the unit follows the US locale.
        QCOMPARE(t.server.requestLines,
            QStringList {
                "GET /v1/forecast?latitude=40.71&longitude=-74.01&current=temperature_2m,weather_code,is_day"
                "&daily=temperature_2m_max,temperature_2m_min&forecast_days=1&timezone=auto"
                "&temperature_unit=fahrenheit HTTP/1.1"});
        QVERIFY(!t.service.didFail());
        QCOMPARE(t.service.snapshot()->temperature, 71.6);
        QCOMPARE(t.service.snapshot()->code, 61);
        // An is_day of 0 decodes as night.
        QVERIFY(!t.service.snapshot()->isDaytime);
    }

    void badAnswersEndAsFailures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const auto answer = int(LoopbackHttpServer::Mode::Answer);
        QTest::newRow("error answer")
            << answer << 400 << QByteArray(R"({"error":true,"reason":"Latitude must be in range"})");
        QTest::newRow("unavailable") << answer << 503 << QByteArray();
        // A 200 status alone is not enough: a body that is not a forecast still fails.
        QTest::newRow("portal page") << answer << 200 << QByteArray("<html>Sign in</html>");
        // The first 80 bytes of a valid forecast, which is not valid JSON.
        QTest::newRow("truncated") << answer << 200 << WeatherFixture::forecast().left(80);
        QTest::newRow("closed mid-body")
            << int(LoopbackHttpServer::Mode::CloseMidBody) << 200 << WeatherFixture::forecast().left(40);
        // The server never answers, so only a time-out can end this row within the wait.
        QTest::newRow("stalled") << int(LoopbackHttpServer::Mode::Stall) << 200 << QByteArray();
        QTest::newRow("endless") << int(LoopbackHttpServer::Mode::Endless) << 200 << QByteArray();
    }
    void badAnswersEndAsFailures()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        OverHttp t;
        t.server.route("/v1/forecast", {LoopbackHttpServer::Mode(mode), status, body});
        QVERIFY(t.refreshEnds());
        // Every row fails with no snapshot, because no good forecast came first.
        QVERIFY(t.service.didFail());
        QVERIFY(!t.service.snapshot());
    }

    void aRefusedConnectionIsAFailure()
    {
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        settings.setWeatherLatitude(1.5);
        settings.setWeatherLongitude(2.5);
        NetworkHttpClient http(1500);
        // The server is created and destroyed inside the block, so the URL names a port whose
        // server is gone.
        QUrl closed;
        {
            LoopbackHttpServer gone;
            closed = gone.base();
        }
        WeatherService service(settings, http, clock, {closed, closed});
        service.refresh(false);
        // Waits on the event loop until the refused connection has been reported.
        QTRY_VERIFY_WITH_TIMEOUT(!service.isLoading(), 20000);
        QVERIFY(service.didFail());
    }

    void aCityNameReachesTheServiceAsTyped()
    {
        OverHttp t;
        t.server.route("/v1/search",
            {LoopbackHttpServer::Mode::Answer, 200,
                R"({"results":[{"name":"Saint-Denis","country":"France","latitude":48.9,"longitude":2.35}]})"});
        std::optional<CityMatch> found;
        bool answered = false;
        // The server object serves as the context for the answer callback.
        t.service.searchCity("Saint-Denis & Co+#", &t.server, [&](const CitySearchResult &result) {
            found = result.match;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        // The space, &, + and # are percent-encoded. count=1 asks for one result, and the language
        // comes from the US English locale.
        QCOMPARE(t.server.requestLines,
            QStringList {"GET /v1/search?name=Saint-Denis%20%26%20Co%2B%23&count=1&language=en HTTP/1.1"});
        QCOMPARE(found->displayName, "Saint-Denis, France");
    }
};

VANTO_TEST_GUILESS_MAIN(WeatherOverHttpTest)
#include "WeatherOverHttpTest.moc"
