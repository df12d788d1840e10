#include "platform/linux/CanberraSound.h"
#include "PulseAudioPeer.h"

#include <QTest>

class CanberraSoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The theme's sound reaches the server as a stream; a name the theme
    // lacks is dropped without harm.
    void playsAThemeSoundOnTheServer()
    {
        PulseAudioPeer peer;
        CanberraSound sound;
        sound.play("no-such-sound-in-any-theme", 0.5);
        sound.play("complete", 0.5);
        QTRY_VERIFY_WITH_TIMEOUT(
            !peer.pactlOutput({"list", "short", "sink-inputs"}).trimmed().isEmpty(), 10000);
    }
};

VANTO_TEST_GUILESS_MAIN(CanberraSoundTest)
#include "CanberraSoundTest.moc"
