#include "EndToEndScreen.h"
#include "TestDisplay.h"
#include "peers/HttpsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace EndToEndScreen;

namespace {

constexpr int patience = 30000;
const QPoint weatherRow {720, 115};
const QPoint openIslandOnly {700, 80};
const QPoint farFromIsland {300, 900};
const QString forecastRequest = QStringLiteral(
    "GET /v1/forecast?latitude=52.52&longitude=13.41&current=temperature_2m,weather_code,is_day"
    "&daily=temperature_2m_max,temperature_2m_min&forecast_days=1&timezone=auto&temperature_unit=celsius");

}

// The test build of the real program with Berlin set and a thunderstorm
// served from a loopback weather service: a click on the weather row closes
// the island and, only with a compositing manager, plays the effect over the
// screen for a few seconds; the island works as before afterwards.
class WeatherEffectEndToEndTest : public QObject {
    Q_OBJECT

    TestDisplay m_display;
    QTemporaryDir m_home;
    HttpsFixture m_weather;
    QProcess m_vanto;
    QProcess m_compositor;

    bool isBackdrop(QPoint point) const { return m_display.pixel(point) == (backdropColor & 0xffffff); }

    bool writeFile(const QString &path, const QByteArray &contents)
    {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
            && file.write(contents) == contents.size();
    }

    // While the forecast is loading the row takes no click: click until the
    // island closes or the effect shows.
    bool clickWeatherRowUntil(const std::function<bool()> &done)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!isXtestDone(moveTo(weatherRow) + QStringList {"click", "1"}))
                return false;
            if (QTest::qWaitFor(done, 1500))
                return true;
        }
        return false;
    }

    void openIsland()
    {
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QVERIFY(isXtestDone(moveTo(insideNotch) + QStringList {"click", "1"}));
        QTRY_VERIFY_WITH_TIMEOUT(isDark(m_display.pixel(openIslandOnly)), patience);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_display.isValid())
            QSKIP("needs the test display (tests/peers/peers.sh)");
        QVERIFY(m_weather.start());
        QVERIFY(writeFile(m_weather.filePath("v1/forecast"),
            R"({"latitude":52.52,"longitude":13.41,"utc_offset_seconds":3600,
                "current":{"time":"2025-01-15T14:45","temperature_2m":12.3,"weather_code":95,"is_day":1},
                "daily":{"time":["2025-01-15"],"temperature_2m_max":[14.6],"temperature_2m_min":[8.2]}})"));
        QVERIFY(writeFile(m_home.filePath("config/dev.vanto.Vanto/defaults.json"),
            R"({"weatherCityName":"Berlin","weatherLatitude":52.52,"weatherLongitude":13.41})"));
        QVERIFY(QDir(m_home.path()).mkpath("runtime"));
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_display.makeWindow({0, 0, 1920, 1080}, backdropColor);

        auto env = withFoldersBelow(m_home.path());
        env.insert("HOME", m_home.path());
        env.insert("LANG", "C.UTF-8");
        env.insert("VANTO_WEATHER_BASE", m_weather.base());
        env.insert("VANTO_WEATHER_CA", m_weather.certificatePath());
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedChannels);
        m_vanto.start(qEnvironmentVariable("VANTO_LOOPBACK_WEATHER"), {});
        QVERIFY(m_vanto.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(m_display.islandHeight(), 24, patience);
    }

    void cleanupTestCase()
    {
        m_vanto.terminate();
        m_vanto.waitForFinished();
        m_compositor.terminate();
        m_compositor.waitForFinished();
    }

    // No compositing manager: no transparency to draw the sky over.
    void withoutACompositorTheIslandOnlyCloses()
    {
        openIsland();
        QCOMPARE(m_display.settledIslandBounds(154, patience).height(), 154);
        QTRY_VERIFY_WITH_TIMEOUT(m_weather.served(forecastRequest) > 0, patience);
        QVERIFY(clickWeatherRowUntil([this] { return m_display.islandHeight() == 24; }));
        QVERIFY(isBackdrop(farFromIsland));
    }

    void withACompositorTheEffectPlaysAndGoes()
    {
        m_compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_compositor.start("xcompmgr", {});
        QVERIFY(m_compositor.waitForStarted());
        // A compositor shows the panel's transparency, so its shape goes.
        QTRY_COMPARE_WITH_TIMEOUT(m_display.islandHeight(), 0, patience);
        QTRY_VERIFY_WITH_TIMEOUT(isBackdrop(farFromIsland), patience);

        openIsland();
        QVERIFY(clickWeatherRowUntil([this] { return !isBackdrop(farFromIsland); }));
        // The sky's wash is faintest at the bottom, so while the effect fades
        // the far probe reads the backdrop before the top one does: the effect
        // is gone once both read it.
        QTRY_VERIFY_WITH_TIMEOUT(isBackdrop(farFromIsland) && isBackdrop(openIslandOnly), patience);
        QVERIFY(isDark(m_display.pixel(insideNotch)));

        openIsland();
        QVERIFY(isXtestDone(moveTo(awayFromIsland)));
        QTRY_VERIFY_WITH_TIMEOUT(isBackdrop(openIslandOnly), patience);
    }
};

VANTO_TEST_GUILESS_MAIN(WeatherEffectEndToEndTest)
#include "WeatherEffectEndToEndTest.moc"
