/*
 * Tests PulseAudioOutput against a private PulseAudio server run by PulseAudioPeer. Each test
 * calls watch(), waits for connected, then changes the server with pactl and waits for
 * defaultOutput() to follow. defaultOutputId and defaultOutputVolume read the current default
 * sink's id and volume. The tests check volume and mute, Bluetooth detection, a server that stops
 * and restarts, and a bare sink. They also check that unrelated playback emits no changed signal.
 */
#include "platform/linux/PulseAudioOutput.h"
#include "AudioOutputReading.h"
#include "PulseAudioPeer.h"

#include <QSignalSpy>
#include <QTest>

class PulseAudioOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsVolumeMuteAndTheDefaultSink()
    {
        PulseAudioPeer peer;
        PulseAudioOutput output;
        QSignalSpy connected(&output, &PulseAudioOutput::connected);
        QVERIFY(output.watch());
        // The long timeout covers the first connection to a server that has just started.
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
        QCOMPARE(defaultOutputId(output), QString("speakers"));
        QCOMPARE(output.defaultOutput()->name, QString("Speakers"));
        QVERIFY(!output.defaultOutput()->isBluetooth);
        QCOMPARE(output.defaultOutput()->isMuted, false);

        QVERIFY(peer.pactl({"set-sink-volume", "speakers", "35%"}));
        // Volume is a fraction: 35% reads as 0.35, and 0.35 times 100 rounds to 35.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(defaultOutputVolume(output) * 100), 35, 5000);
        QVERIFY(peer.pactl({"set-sink-mute", "speakers", "1"}));
        // isMuted is an optional bool, so the expected value is wrapped to compare.
        QTRY_COMPARE_WITH_TIMEOUT(output.defaultOutput()->isMuted, std::optional(true), 5000);
        // @DEFAULT_SINK@ resolves to speakers; 150% reads as 1.5 and is not clamped to 1.0.
        QVERIFY(peer.pactl({"set-sink-volume", "@DEFAULT_SINK@", "150%"}));
        QTRY_COMPARE_WITH_TIMEOUT(qRound(defaultOutputVolume(output) * 100), 150, 5000);

        // The headset is a null sink with device.bus=bluetooth, which is what isBluetooth must
        // pick up.
        QVERIFY(peer.addBluetoothHeadset());
        QVERIFY(peer.pactl({"set-default-sink", "bt_headset"}));
        QTRY_COMPARE_WITH_TIMEOUT(defaultOutputId(output), QString("bt_headset"), 5000);
        QCOMPARE(output.defaultOutput()->name, QString("AirPods Pro"));
        QVERIFY(output.defaultOutput()->isBluetooth);
        // Changing the default sink must not count as a new connection.
        QCOMPARE(connected.count(), 1);
    }

    void playingSoundThatChangesNothingStaysQuiet()
    {
        PulseAudioPeer peer;
        PulseAudioOutput output;
        QSignalSpy connected(&output, &PulseAudioOutput::connected);
        QVERIFY(output.watch());
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
        QSignalSpy changed(&output, &PulseAudioOutput::changed);
        // 8820 zero bytes of 16-bit mono audio at 44100 Hz is 4410 samples, or 0.1 s of silence.
        QProcess pacat;
        pacat.start(
            "pacat", {"--raw", "--format=s16le", "--rate=44100", "--channels=1", "--device=speakers"});
        pacat.write(QByteArray(8820, '\0'));
        pacat.closeWriteChannel();
        QVERIFY(pacat.waitForFinished(5000));
        // Events arrive in order: once the later volume change is seen, the
        // stream's own events have been handled too.
        QVERIFY(peer.pactl({"set-sink-volume", "speakers", "40%"}));
        QTRY_COMPARE_WITH_TIMEOUT(qRound(defaultOutputVolume(output) * 100), 40, 5000);
        // Only the volume change counts; the stream's own events produced no changed.
        QCOMPARE(changed.count(), 1);
    }

    void joinsAServerThatStartsLaterAndComesBack()
    {
        // The server is not started, so watch() must succeed with no server and report no output.
        PulseAudioPeer peer(false);
        PulseAudioOutput output;
        QSignalSpy connected(&output, &PulseAudioOutput::connected);
        QSignalSpy changed(&output, &PulseAudioOutput::changed);
        QVERIFY(output.watch());
        QCOMPARE(output.defaultOutput(), std::nullopt);

        peer.start();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
        QCOMPARE(defaultOutputId(output), QString("speakers"));

        peer.stop();
        // When the server goes away the output clears, with exactly one changed.
        QTRY_COMPARE_WITH_TIMEOUT(output.defaultOutput(), std::nullopt, 10000);
        QCOMPARE(changed.count(), 1);

        peer.start();
        // A restart gives a second connected without another watch().
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 10000);
        QCOMPARE(defaultOutputId(output), QString("speakers"));
        // unwatch() stops following but keeps the last known output.
        output.unwatch();
        QCOMPARE(defaultOutputId(output), QString("speakers"));
    }

    void aSinkWithoutPortsOrDescriptionStillReads()
    {
        PulseAudioPeer peer;
        // A null sink made without properties has no description, yet it must still read by its
        // name.
        QVERIFY(peer.pactl({"load-module", "module-null-sink", "sink_name=bare"}));
        QVERIFY(peer.pactl({"set-default-sink", "bare"}));
        PulseAudioOutput output;
        QSignalSpy connected(&output, &PulseAudioOutput::connected);
        QVERIFY(output.watch());
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
        QCOMPARE(defaultOutputId(output), QString("bare"));
        QVERIFY(!output.defaultOutput()->isBluetooth);
    }
};

VANTO_TEST_GUILESS_MAIN(PulseAudioOutputTest)
#include "PulseAudioOutputTest.moc"
