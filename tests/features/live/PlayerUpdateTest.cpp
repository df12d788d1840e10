/*
 * Tests PlayerUpdate::decode, which turns a raw snapshot of status, title, artist, album and art
 * URL variants into a playback state, an optional track and an art URL. Data-driven rows cover
 * exact status strings and loosely typed artist fields. They also cover missing or non-text
 * values, and the one-line cap from ShownText applied to huge texts.
 */
#include "features/live/PlayerUpdate.h"

#include "core/ShownText.h"

#include <QTest>

Q_DECLARE_METATYPE(PlaybackState)

class PlayerUpdateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesState_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<PlaybackState>("state");
        // Only the exact capitalised strings map to a state. Lowercase text, null, a number or a
        // list all fall back to stopped.
        QTest::newRow("playing") << QVariant("Playing") << PlaybackState::playing;
        QTest::newRow("paused") << QVariant("Paused") << PlaybackState::paused;
        QTest::newRow("stopped") << QVariant("Stopped") << PlaybackState::stopped;
        QTest::newRow("other text") << QVariant("playing") << PlaybackState::stopped;
        QTest::newRow("missing") << QVariant() << PlaybackState::stopped;
        QTest::newRow("not text") << QVariant(1) << PlaybackState::stopped;
        QTest::newRow("list") << QVariant(QStringList {"Playing"}) << PlaybackState::stopped;
    }

    void decodesState()
    {
        QFETCH(QVariant, status);
        QFETCH(PlaybackState, state);
        // Snapshot fields are given in order: status, title, artist, album, art URL. Only the
        // state is checked here.
        QCOMPARE(PlayerUpdate::decode({status, "Title", {}, {}, {}}).state, state);
    }

    void decodesTrack_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("artist");
        QTest::addColumn<QVariant>("album");
        QTest::addColumn<bool>("hasTrack");
        QTest::addColumn<QString>("artistText");
        QTest::addColumn<QString>("albumText");
        // Artist may be a string, a string list or a variant list. Empty and non-text entries are
        // dropped and the rest are joined with ", ", so {"A", 3, "B"} gives "A, B". A track exists
        // only when the title is non-empty text, whatever the other fields hold.
        QTest::newRow("complete") << QVariant("T") << QVariant(QStringList {"A"}) << QVariant("L") << true
                                  << "A"
                                  << "L";
        QTest::newRow("several artists")
            << QVariant("T") << QVariant(QStringList {"A", "", "B"}) << QVariant() << true << "A, B"
            << "";
        QTest::newRow("artist as text") << QVariant("T") << QVariant("A") << QVariant() << true << "A"
                                        << "";
        QTest::newRow("artist list of variants")
            << QVariant("T") << QVariant(QVariantList {"A", 3, "B"}) << QVariant() << true << "A, B"
            << "";
        QTest::newRow("empty artist list")
            << QVariant("T") << QVariant(QStringList {}) << QVariant() << true << ""
            << "";
        QTest::newRow("non-text artist and album")
            << QVariant("T") << QVariant(7) << QVariant(2.5) << true << ""
            << "";
        QTest::newRow("missing title") << QVariant() << QVariant("A") << QVariant("L") << false << ""
                                       << "";
        QTest::newRow("empty title") << QVariant("") << QVariant("A") << QVariant("L") << false << ""
                                     << "";
        QTest::newRow("non-text title") << QVariant(42) << QVariant("A") << QVariant("L") << false << ""
                                        << "";
    }

    void decodesTrack()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, artist);
        QFETCH(QVariant, album);
        QFETCH(bool, hasTrack);
        const PlayerUpdate update = PlayerUpdate::decode({"Playing", title, artist, album, {}});
        QCOMPARE(update.track.has_value(), hasTrack);
        if (hasTrack) {
            QCOMPARE(update.track->title, title.toString());
            // QTEST compares against the named column of the current data row.
            QTEST(update.track->artist, "artistText");
            QTEST(update.track->album, "albumText");
        }
    }

    // A player may publish texts of any size; each is shown on one line.
    void capsTexts_data()
    {
        // huge holds 1024 * 1024 characters, far past the cap. Each oversized field is expected to
        // come back as its first cap characters.
        const qsizetype cap = ShownText::maxOneLineCharacters;
        const QString huge(1024 * 1024, u'x');
        const QString shown = huge.left(cap);
        // cap - 1 x's are followed by a multi-byte character that takes two QString units, then y.
        // A cut at cap would keep only the first unit, so the expected text stops at the cap - 1
        // x's.
        const QString pairAtCut = QString(cap - 1, u'x') + QString::fromUtf8("\xF0\x9F\x8E\xB5") + u'y';
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("artist");
        QTest::addColumn<QVariant>("album");
        QTest::addColumn<QString>("titleText");
        QTest::addColumn<QString>("artistText");
        QTest::addColumn<QString>("albumText");
        QTest::newRow("megabyte title") << QVariant(huge) << QVariant() << QVariant() << shown << ""
                                        << "";
        QTest::newRow("megabyte artist")
            << QVariant("T") << QVariant(QStringList {huge}) << QVariant() << "T" << shown << "";
        // 100000 artists joined with ", " far exceed the cap. The expected text is the whole join
        // cut to cap, so capping happens after joining, not per artist.
        QTest::newRow("many artists")
            << QVariant("T") << QVariant(QStringList(100000, "Artist")) << QVariant() << "T"
            << QStringList(100000, "Artist").join(", ").left(cap) << "";
        QTest::newRow("megabyte album") << QVariant("T") << QVariant() << QVariant(huge) << "T"
                                        << "" << shown;
        QTest::newRow("no half of a pair")
            << QVariant(pairAtCut) << QVariant() << QVariant() << pairAtCut.left(cap - 1) << ""
            << "";
        // Text of exactly cap characters must be kept whole, with nothing cut.
        QTest::newRow("just the cap") << QVariant(shown) << QVariant() << QVariant() << shown << ""
                                      << "";
    }

    void capsTexts()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, artist);
        QFETCH(QVariant, album);
        const auto track = PlayerUpdate::decode({"Playing", title, artist, album, {}}).track;
        QVERIFY(track);
        QTEST(track->title, "titleText");
        QTEST(track->artist, "artistText");
        QTEST(track->album, "albumText");
    }

    void decodesArtUrlOnlyFromText()
    {
        // The art URL is taken only from text: a number or a null value yields an empty URL, not
        // an error.
        QCOMPARE(
            PlayerUpdate::decode({"Playing", "T", {}, {}, "file:///a.png"}).artUrl, QUrl("file:///a.png"));
        QVERIFY(PlayerUpdate::decode({"Playing", "T", {}, {}, 5}).artUrl.isEmpty());
        QVERIFY(PlayerUpdate::decode({"Playing", "T", {}, {}, {}}).artUrl.isEmpty());
    }
};

VANTO_TEST_GUILESS_MAIN(PlayerUpdateTest)
#include "PlayerUpdateTest.moc"
