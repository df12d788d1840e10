/*
 * Tests the now-playing card and compact view models, plus the compact-island source, against fake
 * media players, a fake clock and a fake reduce-motion switch. Before each test, init builds fresh
 * FakeMediaPlayers and starts a NowPlayingService over them. Each test then creates view models
 * that read that service and drives them by publishing player snapshots or completing pending
 * artwork and query loads. It then checks pictures, labels, signals, sent transport commands and
 * the closed island width. cleanup destroys the service before the players it was built from.
 */
#include "features/live/NowPlayingViewModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeMediaPlayers.h"
#include "fakes/FakeReduceMotion.h"
#include "features/live/MusicCompactViewModel.h"
#include "features/live/NowPlayingCompactSource.h"
#include "features/live/NowPlayingService.h"
#include "notch/CompactActivityModel.h"
#include "notch/CompactActivitySources.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Builds a 4x4 solid image. pictureOf tells sources apart by the top-left pixel, so red marks
// track artwork and blue, which init sets as the vlc icon, marks a player icon.
QImage artwork(Qt::GlobalColor color)
{
    QImage result(4, 4, QImage::Format_RGB32);
    result.fill(color);
    return result;
}

// Artist and album are fixed. An empty title or art URL becomes a null QVariant, so the decoder
// sees the field as missing rather than as empty text.
MediaPlayerSnapshot trackSnapshot(
    const QString &status, const QString &title = {}, const QString &artUrl = {})
{
    return {status, title.isEmpty() ? QVariant() : QVariant(title), QStringList {"Artist"}, "Album",
        artUrl.isEmpty() ? QVariant() : QVariant(artUrl)};
}

// Which of the three sources a view model's picture came from, so both view models can be compared
// against one expected value per data row.
enum class Picture { artwork, icon, placeholder };

}

// Registered so QTest data columns and QFETCH can carry Picture values.
Q_DECLARE_METATYPE(Picture)

class NowPlayingViewModelTest : public QObject {
    Q_OBJECT

    FakeClock clock;
    FakeReduceMotion motion;
    std::unique_ptr<FakeMediaPlayers> players;
    std::unique_ptr<NowPlayingService> service;

    // A null image means the placeholder, and a red first pixel means track artwork. Any other
    // image is taken to be a player icon.
    Picture pictureOf(const QVariant &picture) const
    {
        const QImage shown = picture.value<QImage>();
        if (shown.isNull())
            return Picture::placeholder;
        return shown.pixelColor(0, 0) == QColor(Qt::red) ? Picture::artwork : Picture::icon;
    }

    // Completes the most recently requested artwork load with red artwork. The test fails here if
    // no load was requested.
    void artworkArrives()
    {
        QVERIFY(!players->artworkLoads.isEmpty());
        players->artworkLoads.takeLast().done(artwork(Qt::red));
    }

private Q_SLOTS:
    // Motion is reset because tests toggle it. Only vlc gets an icon, so mpv rows exercise the
    // case of a player without one.
    void init()
    {
        motion.set(false);
        players = std::make_unique<FakeMediaPlayers>();
        players->icons.insert("vlc", artwork(Qt::blue));
        service = std::make_unique<NowPlayingService>(*players, clock);
        service->start();
    }

    void cleanup()
    {
        // The service is reset first because it was constructed from *players and may still hold
        // it.
        service.reset();
        players.reset();
    }

    // Each step is "player:state:title" or "artwork".
    void pictureFollowsArtworkThenIconThenPlaceholder_data()
    {
        // The rows check the fallback order: artwork, then the player's icon, then the
        // placeholder. A player with no title counts as having no track, and a stopped player with
        // an empty title falls back to the placeholder.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Picture>("expected");
        QTest::addColumn<bool>("hasTrack");

        QTest::newRow("no player") << QStringList {} << Picture::placeholder << false;
        QTest::newRow("player without a track shows its icon")
            << QStringList {"vlc:Playing:"} << Picture::icon << false;
        QTest::newRow("player without an icon")
            << QStringList {"mpv:Playing:One"} << Picture::placeholder << true;
        QTest::newRow("track before its artwork") << QStringList {"vlc:Playing:One"} << Picture::icon << true;
        QTest::newRow("artwork arriving late")
            << QStringList {"vlc:Playing:One", "artwork"} << Picture::artwork << true;
        QTest::newRow("stopped player")
            << QStringList {"vlc:Playing:One", "artwork", "vlc:Stopped:"} << Picture::placeholder << false;
    }

    void pictureFollowsArtworkThenIconThenPlaceholder()
    {
        QFETCH(QStringList, steps);
        QFETCH(Picture, expected);
        QFETCH(bool, hasTrack);

        MusicCompactViewModel compact(*service, motion);
        NowPlayingViewModel card(*service);
        QSignalSpy compactPicture(&compact, &MusicCompactViewModel::pictureChanged);
        QSignalSpy cardPicture(&card, &NowPlayingViewModel::pictureChanged);
        for (const QString &step : steps) {
            if (step == "artwork") {
                artworkArrives();
                continue;
            }
            const QStringList parts = step.split(':');
            players->publish(parts[0], trackSnapshot(parts[1], parts[2], "file:///art/" + parts[2] + ".png"));
        }
        // Both view models must agree on the picture, and only the card exposes whether that
        // picture is an icon.
        QCOMPARE(pictureOf(compact.picture()), expected);
        QCOMPARE(pictureOf(card.picture()), expected);
        QCOMPARE(card.pictureIsIcon(), expected == Picture::icon);
        QCOMPARE(card.hasTrack(), hasTrack);
        // The "no player" row publishes nothing, so no picture signal is required there.
        if (!steps.isEmpty()) {
            QVERIFY(!compactPicture.isEmpty());
            QVERIFY(!cardPicture.isEmpty());
        }
    }

    void artworkArrivingLateChangesOnlyThePicture()
    {
        NowPlayingViewModel card(*service);
        players->publish("vlc", trackSnapshot("Playing", "One", "file:///art/one.png"));
        // Spies attach after the track is published, so they count only what the late artwork
        // causes: one picture change and no track or playing change.
        QSignalSpy picture(&card, &NowPlayingViewModel::pictureChanged);
        QSignalSpy track(&card, &NowPlayingViewModel::trackChanged);
        QSignalSpy playing(&card, &NowPlayingViewModel::isPlayingChanged);
        artworkArrives();
        QCOMPARE(picture.count(), 1);
        QCOMPARE(track.count(), 0);
        QCOMPARE(playing.count(), 0);
    }

    void labelsFollowTheTrack()
    {
        MusicCompactViewModel compact(*service, motion);
        NowPlayingViewModel card(*service);
        // With no track, the label is just its prefix and the card shows fixed empty-state texts.
        QCOMPARE(compact.accessibilityLabel(), QString("Now playing: "));
        QCOMPARE(card.emptyTitle(), QString("Nothing Playing"));
        QCOMPARE(card.emptyHint(), QString("Play something in a music player"));

        QSignalSpy label(&compact, &MusicCompactViewModel::accessibilityLabelChanged);
        // A paused track makes the play-pause control offer "Play".
        players->publish("vlc", trackSnapshot("Paused", "Blue in Green"));
        QVERIFY(!label.isEmpty());
        QCOMPARE(compact.accessibilityLabel(), QString("Now playing: Blue in Green"));
        QCOMPARE(card.title(), QString("Blue in Green"));
        QCOMPARE(card.artist(), QString("Artist"));
        QCOMPARE(card.playPauseSymbol(), QString("play.fill"));
        QCOMPARE(card.playPauseLabel(), QString("Play"));
    }

    void waveformMovesOnlyWhilePlayingWithMotion_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("animating");

        QTest::newRow("playing") << "Playing" << false << true;
        QTest::newRow("playing under Reduce Motion") << "Playing" << true << false;
        QTest::newRow("paused") << "Paused" << false << false;
        QTest::newRow("stopped") << "Stopped" << false << false;
    }

    void waveformMovesOnlyWhilePlayingWithMotion()
    {
        QFETCH(QString, state);
        QFETCH(bool, reduceMotion);
        QFETCH(bool, animating);

        MusicCompactViewModel compact(*service, motion);
        // Publishing Playing first and attaching the spy afterwards means a non-animating row must
        // emit a change when the new state or Reduce Motion stops the waveform.
        players->publish("vlc", trackSnapshot("Playing", "One"));
        QSignalSpy changed(&compact, &MusicCompactViewModel::waveformAnimatingChanged);
        players->publish("vlc", trackSnapshot(state, "One"));
        motion.set(reduceMotion);
        QCOMPARE(compact.waveformAnimating(), animating);
        if (!animating)
            QVERIFY(!changed.isEmpty());
    }

    void transportButtonsReachTheActivePlayer()
    {
        NowPlayingViewModel card(*service);
        // With no active player, transport calls send nothing.
        card.playPause();
        QVERIFY(players->sent.isEmpty());

        players->publish("vlc", trackSnapshot("Playing", "One"));
        QSignalSpy playing(&card, &NowPlayingViewModel::isPlayingChanged);
        card.previousTrack();
        // playPause flips isPlaying to false before any new snapshot arrives, emitting exactly one
        // isPlayingChanged. All three commands reach vlc in call order.
        card.playPause();
        QCOMPARE(card.isPlaying(), false);
        QCOMPARE(card.playPauseSymbol(), QString("play.fill"));
        QCOMPARE(card.playPauseLabel(), QString("Play"));
        QCOMPARE(playing.count(), 1);
        card.nextTrack();

        QCOMPARE(players->sent.size(), 3);
        QCOMPARE(players->sent[0].player, QString("vlc"));
        QCOMPARE(players->sent[0].command, MediaPlayersPort::Command::previous);
        QCOMPARE(players->sent[1].command, MediaPlayersPort::Command::playPause);
        QCOMPARE(players->sent[2].command, MediaPlayersPort::Command::next);
    }

    void comingOnScreenRefreshesEachTime()
    {
        // Coming on screen queries the running players once, and a repeated true while already on
        // screen does not query again. After that query completes with no result, going off and
        // back on queues exactly one new query.
        players->running = {"vlc"};
        NowPlayingViewModel card(*service);
        QVERIFY(players->queries.isEmpty());

        card.setOnScreen(true);
        QCOMPARE(players->queries.size(), 1);
        card.setOnScreen(true);
        QCOMPARE(players->queries.size(), 1);

        players->queries.takeFirst().done(std::nullopt);
        card.setOnScreen(false);
        card.setOnScreen(true);
        QCOMPARE(players->queries.size(), 1);
    }

    // With a track known, refresh asks nobody.
    void comingOnScreenWithATrackAsksNobody()
    {
        players->running = {"vlc"};
        // The track is published before the card exists, so the card must learn it from the
        // service's current state.
        players->publish("vlc", trackSnapshot("Playing", "One"));
        NowPlayingViewModel card(*service);
        card.setOnScreen(true);
        QVERIFY(players->queries.isEmpty());
    }

    void closedIslandWidensForThePlayingTrack_data()
    {
        QTest::addColumn<bool>("showsMusicInNotch");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("closedWidth");

        QTest::newRow("playing") << true << "Playing"
                                 << "One" << 317.0;
        QTest::newRow("switched off") << false << "Playing"
                                      << "One" << 185.0;
        QTest::newRow("paused") << true << "Paused"
                                << "One" << 185.0;
        QTest::newRow("stopped") << true << "Stopped"
                                 << "One" << 185.0;
        QTest::newRow("playing without a track") << true << "Playing"
                                                 << "" << 185.0;
    }

    void closedIslandWidensForThePlayingTrack()
    {
        QFETCH(bool, showsMusicInNotch);
        QFETCH(QString, state);
        QFETCH(QString, title);
        QFETCH(double, closedWidth);

        // Builds the full island stack. The source registers into the registry's compact sources,
        // which CompactActivityModel reads to pick its kind and width.
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        settings.setShowsMusicInNotch(showsMusicInNotch);
        NotchAlertCenter alerts(clock);
        IslandRegistry registry;
        NotchViewModel island(clock, motion);
        CompactActivityModel model(settings, alerts, registry, island);
        NowPlayingCompactSource source(*service, registry.compactSources());

        // Publishing Playing before the row's state makes the paused and stopped rows test leaving
        // the wide state, not just never entering it.
        players->publish("vlc", trackSnapshot("Playing", title));
        players->publish("vlc", trackSnapshot(state, title));
        QCOMPARE(model.closedWidth(), closedWidth);
        // The Music kind is expected exactly when the width is above the 185 default.
        QCOMPARE(model.kind() == CompactActivityModel::Kind::Music, closedWidth > 185);

        // Even with the setting on, a stopped snapshot with no title must shrink the island back
        // to 185.
        settings.setShowsMusicInNotch(true);
        players->publish("vlc", trackSnapshot("Stopped"));
        QCOMPARE(model.closedWidth(), 185.0);
    }

    void sourceStartsFromTheServiceState()
    {
        // The track is published before the source exists, so the source must copy the service
        // state when it is constructed.
        players->publish("vlc", trackSnapshot("Playing", "One"));
        CompactActivitySources sources;
        NowPlayingCompactSource source(*service, sources);
        QVERIFY(sources.isPlaying());
        QVERIFY(sources.hasTrack());
    }
};

VANTO_TEST_MAIN(NowPlayingViewModelTest)
#include "NowPlayingViewModelTest.moc"
