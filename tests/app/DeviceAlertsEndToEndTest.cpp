/*
 * Starts the real program on the test display beside a PulseAudio peer and a mocked UPower on the
 * system bus, then drives volume, output device and power changes. Alerts are told apart by width:
 * a probe beside the closed notch, read as one pixel of the X root window, turns dark when an
 * alert reaches it. Screen covers the display with a one-colour backdrop, so every pixel the
 * program leaves undrawn reads as backdropColor. The slots run in order against one program
 * instance, and each waits for the notch to go bare again.
 */
#include "EndToEndScreen.h"
#include "platform/linux/DBusMock.h"
#include "platform/linux/PulseAudioPeer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

using namespace EndToEndScreen;

namespace {

// The 1920x1080 test screen with its 185-point notch at the top centre. An
// alert of 66 points a side reaches the first probe; one of 86 the second too.
const QPoint shortAlertReach {808, 12};
// The notch spans 960 ± 92.5, from 867.5 to 1052.5. A 66-point alert reaches 801.5, past 808 but
// short of 788; an 86-point one reaches 781.5, past both probes.
const QPoint longAlertReach {788, 12};

// A backdrop over the whole test screen, and the screen's pixels.
class Screen {
public:
    Screen() : m_c(xcb_connect(nullptr, nullptr))
    {
        // After a failed connection m_root stays XCB_NONE, which is what isValid reports.
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_backdrop = xcb_generate_id(m_c);
        // Values go in the order of their mask bits, back pixel before override-redirect;
        // override-redirect keeps a window manager from moving or framing the backdrop.
        const uint32_t values[] = {backdropColor & 0xffffff, 1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_backdrop, m_root, 0, 0, 1920, 1080, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
            values);
        xcb_map_window(m_c, m_backdrop);
        xcb_flush(m_c);
    }
    ~Screen() { xcb_disconnect(m_c); }

    bool isValid() const { return m_root != XCB_NONE; }

    QRgb pixel(QPoint point) const
    {
        // xcb hands back a malloc'd reply, so it is freed with std::free.
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(m_c,
                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(point.x()), int16_t(point.y()),
                    1, 1, ~0u),
                nullptr),
            &std::free);
        // A missing reply, or one with fewer than four bytes, reads as 0.
        if (!reply || xcb_get_image_data_length(reply.get()) < 4)
            return 0;
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(reply.get()), sizeof value);
        // Keeps only the low 24 bits, the same bits isBackdrop compares with backdropColor.
        return value & 0xffffff;
    }

    bool isBackdrop(QPoint point) const { return pixel(point) == (backdropColor & 0xffffff); }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_backdrop = XCB_NONE;
};

const QString upower = "org.freedesktop.UPower";
const QString displayDevice = "/org/freedesktop/UPower/devices/DisplayDevice";

}

// The real program beside the test run's PulseAudio and a mocked UPower: the
// system's changes raise their alerts beside the closed notch, which widen it,
// and the alerts go again.
class DeviceAlertsEndToEndTest : public QObject {
    Q_OBJECT

    Screen m_screen;
    QTemporaryDir m_home;
    std::unique_ptr<PulseAudioPeer> m_pulse;
    std::unique_ptr<DBusMock> m_upower;
    QProcess m_vanto;

    bool isAlertShown(QPoint probe) const { return isDark(m_screen.pixel(probe)); }

    bool isBareNotch() const
    {
        // Bare means the notch itself is drawn dark while both probes still show the backdrop.
        return isDark(m_screen.pixel(insideNotch)) && m_screen.isBackdrop(shortAlertReach)
            && m_screen.isBackdrop(longAlertReach);
    }

    // The program may still be joining the server: change the volume until an alert answers.
    bool volumeChangeRaisesAnAlert()
    {
        // Each try sets a new level, so every try is a real change: 29 tries, each given 500 ms. A
        // failing pactl ends the loop at once.
        for (int percent = 31; percent < 60; ++percent) {
            if (!m_pulse->pactl({"set-sink-volume", "@DEFAULT_SINK@", QString::number(percent) + "%"}))
                return false;
            if (QTest::qWaitFor([this] { return isAlertShown(shortAlertReach); }, 500))
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skips the whole case when the peers' test display or private system bus is missing.
        if (!m_screen.isValid() || !QDBusConnection::systemBus().isConnected())
            QSKIP("needs the test display and the private system bus (tests/peers/peers.sh)");
        QVERIFY(QDir(m_home.path()).mkpath("config/dev.vanto.Vanto"));
        QVERIFY(QDir(m_home.path()).mkpath("runtime"));
        // Owner-only access on the runtime folder, as the XDG base directory rules require of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(
            m_home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_pulse = std::make_unique<PulseAudioPeer>();
        // The UPower template starts on battery, so the later switch to OnBattery false is a
        // change the program can see.
        m_upower = std::make_unique<DBusMock>(
            DBusMock::System, upower, QStringList {"-t", "upower", "-p", R"({"OnBattery": true})"});
        m_upower->mock("/org/freedesktop/UPower", "SetupDisplayDevice",
            {2u, 2u, 42.0, 42.0, 100.0, 10.0, qint64(3600), qint64(0), true, "battery-good-symbolic", 1u});

        auto env = withFoldersBelow(m_home.path());
        m_vanto.setProcessEnvironment(env);
        m_vanto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_vanto.start(qEnvironmentVariable("VANTO_BINARY"), {});
        QVERIFY(m_vanto.waitForStarted());
        // A pointer resting on the notch would open the island.
        QCOMPARE(QProcess::execute(qEnvironmentVariable("VANTO_XTEST_INPUT"), {"move", "960", "700"}), 0);
        // Waits up to 20 s for the program to draw its closed notch with no alert, before any slot
        // runs.
        QTRY_VERIFY_WITH_TIMEOUT(isBareNotch(), 20000);
    }

    void cleanupTestCase()
    {
        m_vanto.terminate();
        m_vanto.waitForFinished();
    }

    // The program links no sound-server client: it maps one with its module
    // once the island is drawn, which is how the alerts below reach it.
    void theSoundServerClientComesWithItsModule()
    {
        QProcess ldd;
        ldd.start("ldd", {qEnvironmentVariable("VANTO_BINARY")});
        QVERIFY(ldd.waitForFinished(30000));
        const QByteArray linked = ldd.readAllStandardOutput();
        QVERIFY(linked.contains("libQt6Core"));
        // Prints ldd's output if it fails.
        QVERIFY2(!linked.contains("libpulse"), linked.constData());
        // Reads the running program's memory map; when the file can't be opened it returns an
        // empty result, and the poll simply tries again.
        const auto mapped = [this] {
            QFile maps(QString("/proc/%1/maps").arg(m_vanto.processId()));
            return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
        };
        QTRY_VERIFY_WITH_TIMEOUT(mapped().contains("/vanto-pulse-audio.so"), 20000);
    }

    void volumeAlertComesAndGoes()
    {
        QVERIFY(volumeChangeRaisesAnAlert());
        // The far probe still shows the backdrop, so this is the narrower alert.
        QVERIFY(m_screen.isBackdrop(longAlertReach));
        QTRY_VERIFY_WITH_TIMEOUT(isBareNotch(), 20000);
    }

    void choosingTheBluetoothHeadsetRaisesTheHeadphonesAlert()
    {
        QVERIFY(m_pulse->addBluetoothHeadset());
        QVERIFY(m_pulse->pactl({"set-default-sink", "bt_headset"}));
        // Making the headset the default sink raises the wider alert, which reaches the far probe.
        QTRY_VERIFY_WITH_TIMEOUT(isAlertShown(longAlertReach), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(isBareNotch(), 20000);
    }

    void pluggingInRaisesTheChargingAlert()
    {
        // The device's properties change first, then OnBattery turns false on the manager object.
        m_upower->mock(displayDevice, "UpdateProperties",
            {"org.freedesktop.UPower.Device", QVariantMap {{"State", 1u}, {"Percentage", 43.0}}});
        m_upower->mock(
            "/org/freedesktop/UPower", "UpdateProperties", {upower, QVariantMap {{"OnBattery", false}}});
        QTRY_VERIFY_WITH_TIMEOUT(isAlertShown(shortAlertReach), 20000);
        // Only the near probe turns dark, so this is the narrower alert.
        QVERIFY(m_screen.isBackdrop(longAlertReach));
        QTRY_VERIFY_WITH_TIMEOUT(isBareNotch(), 20000);
    }
};

VANTO_TEST_GUILESS_MAIN(DeviceAlertsEndToEndTest)
#include "DeviceAlertsEndToEndTest.moc"
