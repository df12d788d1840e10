/*
 * Runs the deferred audio output against a PulseAudio peer, with the module at the given path
 * loaded only when load is called. Before that, watch succeeds but no default output is known.
 * Afterwards the loaded adapter answers, emits connected once per watch and changed on server
 * events, and a second load does nothing more. Further tests check that AudioOutputService takes
 * the first state read as its start rather than as a change, and that a missing module, or one
 * without the expected entry, leaves everything silent with a warning.
 */
#include "platform/linux/DeferredAudioOutput.h"
#include "AudioOutputReading.h"
#include "PulseAudioPeer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "features/live/AudioOutputService.h"
#include "notch/NotchAlertCenter.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString pulseAudioModule = QStringLiteral(VANTO_AUDIO_OUTPUT_MODULE_PATH);

}

class DeferredAudioOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Until it loads nothing is known; from then on the module's adapter
    // answers, its signals come through, and a watch ended and begun again
    // reaches it.
    void followsTheServerThroughItsModule()
    {
        PulseAudioPeer peer;
        DeferredAudioOutput output(pulseAudioModule);
        QSignalSpy connected(&output, &AudioOutputPort::connected);
        QSignalSpy changed(&output, &AudioOutputPort::changed);
        QVERIFY(output.watch());
        QCOMPARE(output.defaultOutput(), std::nullopt);

        output.load();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
        QCOMPARE(defaultOutputId(output), QString("speakers"));
        // The first read of the server's state emits connected, not changed.
        QCOMPARE(changed.count(), 0);
        QVERIFY(peer.pactl({"set-sink-volume", "speakers", "35%"}));
        QTRY_COMPARE_WITH_TIMEOUT(qRound(defaultOutputVolume(output) * 100), 35, 5000);
        // One volume change on the server gives one changed signal.
        QCOMPARE(changed.count(), 1);

        output.unwatch();
        QVERIFY(peer.pactl({"set-sink-volume", "speakers", "60%"}));
        QVERIFY(output.watch());
        // A new watch connects again and rereads the state, which picks up the 60% set while
        // nothing was watching.
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 10000);
        QCOMPARE(qRound(defaultOutputVolume(output) * 100), 60);
        output.load();
        // Loading a module that is already loaded does not connect again.
        QCOMPARE(connected.count(), 2);
    }

    // The service watched before the module was there. The server's state the
    // module then reads, a Bluetooth headset at some volume, is where it
    // starts from: no headphones alert, no volume alert. A change after it is
    // one.
    void theFirstStateReadIsTheStartNotAChange()
    {
        PulseAudioPeer peer;
        QVERIFY(peer.addBluetoothHeadset());
        QVERIFY(peer.pactl({"set-default-sink", "bt_headset"}));
        QVERIFY(peer.pactl({"set-sink-volume", "bt_headset", "25%"}));
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        NotchAlertCenter alerts(clock);
        QSignalSpy alertsShown(&alerts, &NotchAlertCenter::currentChanged);
        DeferredAudioOutput output(pulseAudioModule);
        AudioOutputService service(output, settings, alerts);
        service.start();
        // The service has started, but the port knows nothing yet.
        QCOMPARE(service.deviceId(), QString());

        output.load();
        QTRY_COMPARE_WITH_TIMEOUT(service.deviceId(), QString("bt_headset"), 10000);
        // 25% reads as 0.25, not muted, and taking it in shows no alert.
        QCOMPARE(service.lastVolume(), (VolumeLevel {0.25, false}));
        QCOMPARE(alertsShown.count(), 0);

        QVERIFY(peer.pactl({"set-sink-volume", "bt_headset", "50%"}));
        QTRY_COMPARE_WITH_TIMEOUT(alerts.current(), NotchAlert::volume({0.5, false}), 5000);
        service.stop();
    }

    void withoutTheModuleOrItsEntryNothingIsFollowed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no module") << "/nonexistent/vanto-pulse-audio.so";
        // A real module, but not one with the audio-output entry.
        QTest::newRow("another module") << VANTO_SOUND_MODULE_PATH;
    }

    void withoutTheModuleOrItsEntryNothingIsFollowed()
    {
        QFETCH(QString, path);
        DeferredAudioOutput output(path);
        QSignalSpy connected(&output, &AudioOutputPort::connected);
        QVERIFY(output.watch());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Audio output alerts unavailable"));
        output.load();
        output.load();
        // After a failed load, watch returns false, though it returned true before.
        QVERIFY(!output.watch());
        QCOMPARE(output.defaultOutput(), std::nullopt);
        output.unwatch();
        QCOMPARE(connected.count(), 0);
    }
};

VANTO_TEST_GUILESS_MAIN(DeferredAudioOutputTest)
#include "DeferredAudioOutputTest.moc"
