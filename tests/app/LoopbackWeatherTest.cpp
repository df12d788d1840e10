/*
 * Checks that LoopbackWeather::fromEnvironment accepts only an https base URL on a loopback host
 * with no path, together with a readable certificate. When it does, both the forecast and
 * geocoding bases equal that URL and the certificates equal the fixture's. read() builds an
 * environment holding only the two variables, so the real process environment cannot affect the
 * result.
 */
#include "app/LoopbackWeather.h"
#include "peers/HttpsFixture.h"

#include <QTest>

// The test build's weather service stays https on this machine: any other
// address, or no certificate to trust, leaves the program unstarted.
class LoopbackWeatherTest : public QObject {
    Q_OBJECT

    HttpsFixture m_https;

    std::optional<LoopbackWeather> read(const QString &base, const QString &certificate) const
    {
        QProcessEnvironment environment;
        environment.insert("VANTO_WEATHER_BASE", base);
        environment.insert("VANTO_WEATHER_CA", certificate);
        return LoopbackWeather::fromEnvironment(environment);
    }

private Q_SLOTS:
    // One HTTPS fixture serves all rows; its certificate file is what every row passes.
    void initTestCase() { QVERIFY(m_https.start()); }

    void takesOnlyHttpsOnLoopback_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("taken");
        QTest::newRow("IPv4 loopback") << "https://127.0.0.1:4443" << true;
        QTest::newRow("IPv6 loopback") << "https://[::1]:4443" << true;
        QTest::newRow("localhost") << "https://localhost:4443" << true;
        QTest::newRow("plain http") << "http://127.0.0.1:4443" << false;
        QTest::newRow("another host") << "https://weather.example.org" << false;
        QTest::newRow("a private address") << "https://192.168.1.2" << false;
        // A path is refused even on an otherwise acceptable loopback https base.
        QTest::newRow("with a path") << "https://127.0.0.1:4443/v1" << false;
        QTest::newRow("unset") << "" << false;
    }

    void takesOnlyHttpsOnLoopback()
    {
        QFETCH(QString, base);
        QFETCH(bool, taken);
        const auto weather = read(base, m_https.certificatePath());
        QCOMPARE(weather.has_value(), taken);
        if (taken) {
            QCOMPARE(weather->endpoints.forecastBase, QUrl(base));
            QCOMPARE(weather->endpoints.geocodingBase, QUrl(base));
            QCOMPARE(weather->certificates, m_https.certificate());
        }
    }

    void needsACertificate()
    {
        // An empty certificate path is refused.
        QVERIFY(!read("https://127.0.0.1:4443", ""));
        // The test binary itself is an existing file that is not a certificate, and it is refused
        // too, so a file merely existing is not enough.
        QVERIFY(!read("https://127.0.0.1:4443", QCoreApplication::applicationFilePath()));
    }
};

VANTO_TEST_GUILESS_MAIN(LoopbackWeatherTest)
#include "LoopbackWeatherTest.moc"
