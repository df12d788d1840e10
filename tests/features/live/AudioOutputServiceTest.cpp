/*
 * Tests AudioOutputService, which watches an audio output port once started and turns device
 * changes into notch alerts according to the AppSettings switches. A volume or mute change on the
 * same device raises a volume alert, while a switch to a named Bluetooth device raises a
 * headphones alert instead. Starting and reconnecting read the device without alerting. init
 * builds a fresh fake port, settings and alert centre for each test, starting from speakers at
 * 0.5, and cleanup destroys the service first.
 */
#include "features/live/AudioOutputService.h"
#include "fakes/FakeAudioOutput.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"

#include <QTest>
#include <limits>
#include <memory>

namespace {

AudioOutputDevice speakers(double volume, bool muted = false)
{
    // Wired output at a given volume. The id is the same on every call, so tests can change the
    // volume without changing device.
    return {"speakers", "Speakers", false, volume, muted};
}

AudioOutputDevice headset(const QString &name, double volume = 0.4)
{
    // Bluetooth output with one fixed id, so headsets with different names count as the same
    // device.
    return {"bt_headset", name, true, volume, false};
}

}

class AudioOutputServiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeDefaultsStore> defaults;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<NotchAlertCenter> alerts;
    std::unique_ptr<FakeAudioOutput> port;
    std::unique_ptr<AudioOutputService> service;

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<FakeClock>();
        defaults = std::make_unique<FakeDefaultsStore>();
        settings = std::make_unique<AppSettings>(*defaults, false);
        alerts = std::make_unique<NotchAlertCenter>(*clock);
        port = std::make_unique<FakeAudioOutput>();
        port->set(speakers(0.5));
        service = std::make_unique<AudioOutputService>(*port, *settings, *alerts);
        service->start();
    }

    void cleanup()
    {
        // The service goes before the port, settings and alert centre that were passed to its
        // constructor.
        service.reset();
        port.reset();
        alerts.reset();
        settings.reset();
        clock.reset();
    }

    void headphoneKindByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<HeadphoneKind>("kind");
        // Matching ignores case and picks Pro or Max ahead of plain AirPods. Any other name is
        // generic headphones.
        QTest::newRow("pro, any case") << "Ann's AIRPODS pro" << HeadphoneKind::AirPodsPro;
        QTest::newRow("max") << "Ann's AirPods Max" << HeadphoneKind::AirPodsMax;
        QTest::newRow("plain") << "AirPods" << HeadphoneKind::AirPods;
        QTest::newRow("beats") << "Beats Studio" << HeadphoneKind::Beats;
        QTest::newRow("other") << "JBL Flip" << HeadphoneKind::Headphones;
    }

    void headphoneKindByName()
    {
        QFETCH(QString, name);
        QFETCH(HeadphoneKind, kind);
        QCOMPARE(AudioOutputService::headphoneKind(name), kind);
    }

    void readVolumeKeepsAmplificationAndDropsNonsense_data()
    {
        QTest::addColumn<std::optional<double>>("raw");
        QTest::addColumn<std::optional<double>>("level");
        QTest::newRow("normal") << std::optional(0.35) << std::optional(0.35);
        // Levels above 1 are kept and negatives clamp to 0. NaN or a missing volume gives no
        // reading, and a missing mute flag reads as not muted.
        QTest::newRow("amplified") << std::optional(1.5) << std::optional(1.5);
        QTest::newRow("negative") << std::optional(-0.2) << std::optional(0.0);
        QTest::newRow("NaN") << std::optional(std::numeric_limits<double>::quiet_NaN())
                             << std::optional<double>();
        QTest::newRow("no volume control") << std::optional<double>() << std::optional<double>();
    }

    void readVolumeKeepsAmplificationAndDropsNonsense()
    {
        QFETCH(std::optional<double>, raw);
        QFETCH(std::optional<double>, level);
        AudioOutputDevice device {"x", "X", false, raw, std::nullopt};
        const auto volume = AudioOutputService::readVolume(device);
        QCOMPARE(volume.has_value(), level.has_value());
        if (volume) {
            QCOMPARE(volume->level, *level);
            QVERIFY(!volume->muted);
        }
    }

    void aVolumeChangeAlertsOnce()
    {
        QCOMPARE(alerts->current(), std::nullopt);
        // Starting read the 0.5 level without alerting.
        QCOMPARE(service->lastVolume(), (VolumeLevel {0.5, false}));
        // A new level alerts, and the alert is gone 1.5 s later. Repeating the same reading alerts
        // nothing, and a mute change on its own alerts again.
        port->set(speakers(0.6));
        QCOMPARE(alerts->current(), NotchAlert::volume({0.6, false}));
        clock->advance(1.5);
        QCOMPARE(alerts->current(), std::nullopt);
        port->set(speakers(0.6));
        QCOMPARE(alerts->current(), std::nullopt);
        port->set(speakers(0.6, true));
        QCOMPARE(alerts->current(), NotchAlert::volume({0.6, true}));
    }

    void volumeSwitchOffShowsNothingButKeepsTheReading()
    {
        // With the notch switch off, no alert appears but the reading is still tracked. The switch
        // is turned back on at the end.
        settings->setShowsVolumeInNotch(false);
        port->set(speakers(0.7));
        QCOMPARE(alerts->current(), std::nullopt);
        QCOMPARE(service->lastVolume(), (VolumeLevel {0.7, false}));
        settings->setShowsVolumeInNotch(true);
    }

    void switchingToBluetoothAlertsHeadphonesNotVolume()
    {
        // Moving to a named Bluetooth device shows the headphones alert rather than a volume one,
        // even though the level rose from 0.5 to 0.9. The alert clears after 3 s.
        port->set(headset("AirPods Pro", 0.9));
        QCOMPARE(service->deviceId(), QString("bt_headset"));
        QCOMPARE(alerts->current(), NotchAlert::headphonesConnected(HeadphoneKind::AirPodsPro));
        QCOMPARE(service->lastVolume(), (VolumeLevel {0.9, false}));
        clock->advance(3);
        QCOMPARE(alerts->current(), std::nullopt);
    }

    void noHeadphonesAlert_data()
    {
        QTest::addColumn<AudioOutputDevice>("device");
        QTest::addColumn<bool>("switchOn");
        // A wired output, a nameless Bluetooth device and a headset with the switch off each
        // connect without a headphones alert. A later level change on the same device still gives
        // a volume alert.
        QTest::newRow("wired output") << AudioOutputDevice {"hdmi", "HDMI", false, 0.3, false} << true;
        QTest::newRow("nameless bluetooth") << AudioOutputDevice {"bt", "", true, 0.3, false} << true;
        QTest::newRow("switch off") << headset("AirPods") << false;
    }

    void noHeadphonesAlert()
    {
        QFETCH(AudioOutputDevice, device);
        QFETCH(bool, switchOn);
        settings->setShowsHeadphonesAlert(switchOn);
        port->set(device);
        QCOMPARE(alerts->current(), std::nullopt);
        QCOMPARE(service->deviceId(), device.id);
        port->set(AudioOutputDevice {device.id, device.name, device.isBluetooth, 0.8, false});
        QCOMPARE(alerts->current(), NotchAlert::volume({0.8, false}));
        settings->setShowsHeadphonesAlert(true);
    }

    void aServerComingBackIsReadSilently()
    {
        // Losing the device clears both the id and the reading. The reconnect is read without an
        // alert, and only the next change alerts.
        port->set(std::nullopt);
        QCOMPARE(service->deviceId(), QString());
        QCOMPARE(service->lastVolume(), std::nullopt);
        port->reconnect(headset("AirPods"));
        QCOMPARE(service->deviceId(), QString("bt_headset"));
        QCOMPARE(alerts->current(), std::nullopt);
        port->set(headset("AirPods", 0.2));
        QCOMPARE(alerts->current(), NotchAlert::volume({0.2, false}));
    }

    void aDeviceWithoutVolumeNeverAlertsVolume()
    {
        // With no volume at all, even a mute change gives no volume alert.
        port->set(AudioOutputDevice {"dumb", "Dumb", false, std::nullopt, std::nullopt});
        port->set(AudioOutputDevice {"dumb", "Dumb", false, std::nullopt, true});
        QCOMPARE(alerts->current(), std::nullopt);
    }

    void startIsSilentAndStopUnwatches()
    {
        // A second service on its own port reads AirPods Max at start without alerting. After stop
        // the port is no longer watched, and the service keeps the last device id.
        FakeAudioOutput other;
        other.set(headset("AirPods Max"));
        AudioOutputService second(other, *settings, *alerts);
        second.start();
        QCOMPARE(alerts->current(), std::nullopt);
        QCOMPARE(second.deviceId(), QString("bt_headset"));
        second.stop();
        QVERIFY(!other.watching);
        other.set(speakers(0.1));
        QCOMPARE(second.deviceId(), QString("bt_headset"));
    }
};

VANTO_TEST_GUILESS_MAIN(AudioOutputServiceTest)
#include "AudioOutputServiceTest.moc"
