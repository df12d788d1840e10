#include "platform/linux/DeferredSound.h"
#include "PulseAudioPeer.h"

#include <QTest>

class DeferredSoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The module loads on the first sound, which reaches the server; without
    // it sounds are silent and one warning says why.
    void playsThroughItsModule()
    {
        PulseAudioPeer peer;
        DeferredSound sound(QStringLiteral(VANTO_SOUND_MODULE_PATH));
        sound.play(QStringLiteral("complete"), 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(
            !peer.pactlOutput({"list", "short", "sink-inputs"}).trimmed().isEmpty(), 10000);
    }

    void withoutItsModuleSoundsAreSilent()
    {
        DeferredSound sound(QStringLiteral("/nonexistent/vanto-canberra-sound.so"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Event sounds unavailable"));
        sound.play(QStringLiteral("complete"), 0.5);
        sound.play(QStringLiteral("complete"), 0.5);
    }
};

VANTO_TEST_GUILESS_MAIN(DeferredSoundTest)
#include "DeferredSoundTest.moc"
