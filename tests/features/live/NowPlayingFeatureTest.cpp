/*
 * Checks NowPlayingFeature end to end: its media-player watch follows only the NowPlaying start-up
 * and quit steps, and the QML it supplies draws the compact music item and the expanded card.
 * init() builds players, registry, an already started feature, settings, alerts, island, compact
 * model and a QuickViewHost for each test. Tests publish player snapshots and show a view. They
 * then check named visible items, grabbed pixel colours and the commands the players receive.
 */
#include "features/live/NowPlayingFeature.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeMediaPlayers.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/ObjectCensus.h"
#include "fakes/QuickViewHost.h"
#include "features/live/Waveform.h"
#include "notch/CompactActivityModel.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

QImage filled(Qt::GlobalColor color)
{
    QImage result(8, 8, QImage::Format_RGB32);
    result.fill(color);
    return result;
}

// Without a title the snapshot also has no art address; with one, the art is a local file named
// after the title.
MediaPlayerSnapshot playerSnapshot(const QString &status, const QString &title = {})
{
    return {status, title.isEmpty() ? QVariant() : QVariant(title), QStringList {"Artist"}, "Album",
        title.isEmpty() ? QVariant() : QVariant("file:///art/" + title + ".png")};
}

// The first item with the name that is shown: each side of the compact item
// holds both the picture and the waveform, and shows one.

bool isWhitish(const QColor &c)
{
    // All three channels must be above 150, so neither the black background nor red artwork counts
    // as drawn text.
    return c.red() > 150 && c.green() > 150 && c.blue() > 150;
}

}

class NowPlayingFeatureTest : public QObject {
    Q_OBJECT

    FakeClock clock;
    FakeReduceMotion motion;
    FakeDefaultsStore defaults;
    std::unique_ptr<FakeMediaPlayers> players;
    std::unique_ptr<IslandRegistry> registry;
    std::unique_ptr<NowPlayingFeature> feature;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<NotchAlertCenter> alerts;
    std::unique_ptr<NotchViewModel> island;
    std::unique_ptr<CompactActivityModel> compact;
    // Declared last, so the views go before the services they show.
    std::unique_ptr<QuickViewHost> views;

    QQuickItem *show(const QUrl &url, const QVariantMap &properties, QSize size)
    {
        return views->show(url, properties, size, Qt::black);
    }

    QImage grab() { return views->grab(); }

    // Answers the newest artwork load with solid red. A failing QVERIFY here returns only from
    // this helper, so the calling test carries on.
    void playWithArtwork(const QString &title)
    {
        players->publish("vlc", playerSnapshot("Playing", title));
        QVERIFY(!players->artworkLoads.isEmpty());
        players->artworkLoads.takeLast().done(filled(Qt::red));
    }

    // 317 is the 185-point notch width plus 132.
    QQuickItem *showCompactItem()
    {
        return show(QUrl("qrc:/Vanto/Notch/qml/CompactActivityView.qml"),
            {{"model", QVariant::fromValue(compact.get())}, {"notchWidth", 185.0}, {"height", 32.0}},
            QSize(317, 32));
    }

    QQuickItem *showCard()
    {
        return show(QUrl("qrc:/Vanto/Features/Live/qml/NowPlayingView.qml"), {}, QSize(220, 110));
    }

private Q_SLOTS:
    // motion is a member kept across tests, so it is put back to off before anything is built on
    // it.
    void init()
    {
        motion.set(false);
        players = std::make_unique<FakeMediaPlayers>();
        registry = std::make_unique<IslandRegistry>();
        feature = std::make_unique<NowPlayingFeature>(*registry, *players, clock, motion);
        feature->startUp(Feature::StartUpStep::NowPlaying);
        settings = std::make_unique<AppSettings>(defaults, false);
        alerts = std::make_unique<NotchAlertCenter>(clock);
        island = std::make_unique<NotchViewModel>(clock, motion);
        compact = std::make_unique<CompactActivityModel>(*settings, *alerts, *registry, *island);
        views = std::make_unique<QuickViewHost>(*registry);
    }

    // After the views, the rest are reset in the reverse of init()'s order, so each object goes
    // before the ones it was built on.
    void cleanup()
    {
        views.reset();
        compact.reset();
        island.reset();
        alerts.reset();
        settings.reset();
        feature.reset();
        registry.reset();
        players.reset();
    }

    // Uses its own players and registry. Walking the start-up steps in order, watching must turn
    // on at NowPlaying and stay on. Walking the quit steps from last to first, watching must be
    // off only at NowPlaying, which holds only while NowPlaying is the first quit step. A
    // watchCount of 1 shows the watch began once.
    void takesPartInTheNowPlayingStepsOnly()
    {
        FakeMediaPlayers players;
        IslandRegistry registry;
        NowPlayingFeature feature(registry, players, clock, motion);
        QCOMPARE(registry.features(), QList<Feature *> {&feature});

        const QMetaEnum startUp = QMetaEnum::fromType<Feature::StartUpStep>();
        for (int i = 0; i < startUp.keyCount(); ++i) {
            const auto step = Feature::StartUpStep(startUp.value(i));
            feature.startUp(step);
            QCOMPARE(players.watching, step >= Feature::StartUpStep::NowPlaying);
        }
        const QMetaEnum quit = QMetaEnum::fromType<Feature::QuitStep>();
        for (int i = quit.keyCount() - 1; i >= 0; --i) {
            const auto step = Feature::QuitStep(quit.value(i));
            feature.quit(step);
            QCOMPARE(players.watching, step != Feature::QuitStep::NowPlaying);
        }
        QCOMPARE(players.watchCount, 1);
    }

    // Sample points in the 317 by 32 grab: (33,4) is clear because a 22-point picture centred on
    // row 16 starts at row 5, and (150,16) lies in the notch's gap. At x 281 a waveform bar is
    // solid on row 16 but clear on row 4, since bars reach at most 14 points.
    void musicItemFramesTheNotchWithArtworkAndWaveform()
    {
        QCOMPARE(compact->sideView(), QUrl());
        playWithArtwork("One");
        QCOMPARE(compact->kind(), CompactActivityModel::Kind::Music);
        QCOMPARE(compact->sideView(), QUrl("qrc:/Vanto/Features/Live/qml/MusicCompactView.qml"));

        QQuickItem *row = showCompactItem();
        QTRY_COMPARE(row->implicitWidth(), 317.0);
        auto *waveform = qobject_cast<Waveform *>(findVisibleItem(row, "waveform"));
        QVERIFY(waveform);
        QVERIFY(waveform->isTicking());

        const QImage image = grab();
        QCOMPARE(image.pixelColor(33, 16), QColor(Qt::red)); // the artwork, centred in the leading side
        QCOMPARE(image.pixelColor(33, 4).alpha(), 0); // above the 22-point picture
        QCOMPARE(image.pixelColor(150, 16).alpha(), 0); // the notch's gap
        QCOMPARE(image.pixelColor(251 + 30, 16).alpha(), 255); // a waveform bar
        QCOMPARE(image.pixelColor(251 + 30, 4).alpha(), 0); // above the bar's highest point
    }

    // Pausing takes the music item away altogether; the view model test covers it.
    void waveformStandsStillUnderReduceMotionOrHidden()
    {
        playWithArtwork("One");
        QQuickItem *row = showCompactItem();
        QPointer waveform = qobject_cast<Waveform *>(findVisibleItem(row, "waveform"));
        QVERIFY(waveform);
        QTRY_VERIFY(waveform->isTicking());

        motion.set(true);
        QVERIFY(!waveform->isAnimating());
        QVERIFY(!waveform->isTicking());
        motion.set(false);
        QVERIFY(waveform->isTicking());

        views->root()->setVisible(false);
        QVERIFY(waveform->isAnimating());
        QVERIFY(!waveform->isTicking());
    }

    // When still, every bar sits at 4 whatever the time. When moving, heights stay between 4 and
    // 14 across two seconds near a large time, sampled about 12 times a second. At time 0 the
    // height is 9, halfway between, and two moments 1/12 second apart must give different heights.
    void barsRestAtFourAndMoveBetweenFourAndFourteen()
    {
        for (int bar = 0; bar < Waveform::barCount; ++bar) {
            QCOMPARE(Waveform::barHeight(bar, 123.4, false), 4.0);
            for (double t = 8e8; t < 8e8 + 2; t += 0.083) {
                const double height = Waveform::barHeight(bar, t, true);
                QVERIFY(height >= 4 && height <= 14);
            }
        }
        QCOMPARE(Waveform::barHeight(0, 0, true), 9.0); // sin(0) is halfway
        QVERIFY(Waveform::barHeight(0, 8e8, true) != Waveform::barHeight(0, 8e8 + 1.0 / 12, true));
    }

    // The picture is sampled at (24,7), 9 points up and left of its centre (33,16), which lies
    // inside the 22-point square that starts at (22,5). The pixel must be opaque and not red,
    // since no artwork has loaded.
    void leadingPictureFallsBackToThePlaceholder()
    {
        players->publish("mpv", playerSnapshot("Playing", "One")); // no icon, artwork not loaded yet
        QQuickItem *row = showCompactItem();
        QTRY_COMPARE(row->implicitWidth(), 317.0);
        QQuickItem *picture = findVisibleItem(row, "picture");
        QVERIFY(picture);
        const QImage image = grab();
        const QColor background = image.pixelColor(33 - 9, 16 - 9);
        QCOMPARE(background.alpha(), 255);
        QVERIFY(background != QColor(Qt::red));
    }

    // The 30-point artwork starts 11 points in, so (26,26) is its centre. A click at (2,2) on
    // play/pause falls in a corner outside the circle and sends nothing. A click at the centre
    // sends playPause and shows play.fill before the player answers.
    void cardShowsTheTrackAndItsButtonsReachThePlayer()
    {
        playWithArtwork("Blue in Green");
        QQuickItem *card = showCard();
        QVERIFY(findVisibleItem(card, "trackState"));
        QVERIFY(!findVisibleItem(card, "emptyState"));
        QCOMPARE(findVisibleItem(card, "title")->property("text").toString(), QString("Blue in Green"));

        const QImage image = grab();
        QCOMPARE(image.pixelColor(11 + 15, 11 + 15), QColor(Qt::red)); // the 30-point artwork

        QQuickItem *playPause = findVisibleItem(card, "playPause");
        QCOMPARE(playPause->property("symbol").toString(), QString("pause.fill"));
        // Only the circle takes clicks, not the corners of its square.
        QTest::mouseClick(
            views->window(), Qt::LeftButton, {}, playPause->mapToScene(QPointF(2, 2)).toPoint());
        QVERIFY(players->sent.isEmpty());
        const QPointF centre = playPause->mapToScene(QPointF(15, 15));
        QTest::mouseClick(views->window(), Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(players->sent.size(), 1);
        QCOMPARE(players->sent[0].command, MediaPlayersPort::Command::playPause);
        QCOMPARE(playPause->property("symbol").toString(), QString("play.fill"));

        QQuickItem *next = findVisibleItem(card, "next");
        QTest::mouseClick(views->window(), Qt::LeftButton, {}, next->mapToScene(QPointF(14, 14)).toPoint());
        QQuickItem *previous = findVisibleItem(card, "previous");
        QTest::mouseClick(
            views->window(), Qt::LeftButton, {}, previous->mapToScene(QPointF(14, 14)).toPoint());
        QCOMPARE(players->sent.size(), 3);
        QCOMPARE(players->sent[1].command, MediaPlayersPort::Command::next);
        QCOMPARE(players->sent[2].command, MediaPlayersPort::Command::previous);
    }

    // With the island closed the card stays as it was until it shows.
    void aHiddenCardMakesNothingForATrackChange()
    {
        playWithArtwork("Blue in Green");
        QQuickItem *card = showCard();
        card->setVisible(false);

        ObjectCensus census(card);
        playWithArtwork("So What");
        views->window()->grabWindow();
        QCOMPARE(census.made(), 0);
        QCOMPARE(census.destroyed(), 0);

        card->setVisible(true);
        QTRY_COMPARE(findVisibleItem(card, "title")->property("text").toString(), QString("So What"));
    }

    // A playing player with no title gives the empty state, and showing the card sends one query
    // to the running vlc. The first 60 points of the empty title are then scanned for a light
    // pixel, so the text must actually be drawn and not just laid out.
    void cardWithoutATrackShowsNothingPlayingAndRefreshes()
    {
        players->running = {"vlc"};
        players->icons.insert("vlc", filled(Qt::blue));
        players->publish("vlc", playerSnapshot("Playing")); // a player with no track information
        QQuickItem *card = showCard();
        QCOMPARE(players->queries.size(), 1);
        QVERIFY(findVisibleItem(card, "emptyState"));
        QVERIFY(!findVisibleItem(card, "trackState"));
        QQuickItem *hint = findVisibleItem(card, "emptyHint");
        QCOMPARE(hint->property("text").toString(), QString("Play something in a music player"));

        const QImage image = grab();
        QQuickItem *title = findVisibleItem(card, "emptyTitle");
        const QRectF area = title->mapRectToScene(QRectF(0, 0, 60, title->height()));
        bool drawn = false;
        for (int x = int(area.left()); x < int(area.right()) && !drawn; ++x) {
            for (int y = int(area.top()); y < int(area.bottom()) && !drawn; ++y)
                drawn = isWhitish(image.pixelColor(x, y));
        }
        QVERIFY(drawn);
    }
};

VANTO_TEST_MAIN(NowPlayingFeatureTest)
#include "NowPlayingFeatureTest.moc"
