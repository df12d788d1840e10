/*
 * Checks how NowPlayingService picks an active player and track from the updates FakeMediaPlayers
 * publishes. It also covers how the service fetches and drops artwork, how refresh asks running
 * players one at a time, and where commands go. init() builds fresh players and a started service
 * for each test. Artwork loads, queries and sent commands wait in the players' lists until a test
 * calls done() on them, so each test controls when, and in what order, answers come back. The
 * clock is a shared member that tests advance to reach the service's deadlines.
 */
#include "features/live/NowPlayingService.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMediaPlayers.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Status and title are variants, so a row can pass a non-text status or a null title. An empty art
// address becomes null rather than an empty string.
MediaPlayerSnapshot snapshot(const QVariant &status, const QVariant &title = {},
    const QString &artist = "Artist", const QString &album = "Album", const QString &artUrl = {})
{
    return {status, title, QStringList {artist}, album, artUrl.isEmpty() ? QVariant() : QVariant(artUrl)};
}

QImage image(Qt::GlobalColor color)
{
    QImage result(4, 4, QImage::Format_RGB32);
    result.fill(color);
    return result;
}

// Dereferences fromId without a check, so only ids it accepts belong here; playerOrder shows that
// the empty id gives none.
MediaPlayerApp app(const QString &id)
{
    return *MediaPlayerApp::fromId(id);
}

}

class NowPlayingServiceTest : public QObject {
    Q_OBJECT

    FakeClock clock;
    std::unique_ptr<FakeMediaPlayers> players;
    std::unique_ptr<NowPlayingService> service;

    QString title() const { return service->track() ? service->track()->title : QString(); }
    QString playerId() const { return service->player() ? service->player()->id() : QString(); }

    void playing(const QString &player, const QString &title, const QString &artUrl = {})
    {
        players->publish(player, snapshot("Playing", title, "Artist", "Album", artUrl));
    }

private Q_SLOTS:
    // Every test begins with a watching service, which is why startAndStop's extra start() expects
    // watchCount to stay at 1.
    void init()
    {
        players = std::make_unique<FakeMediaPlayers>();
        service = std::make_unique<NowPlayingService>(*players, clock);
        service->start();
    }

    void cleanup()
    {
        service.reset();
        players.reset();
    }

    // Each event is "player:state:title"; state "vanish" means the player quit,
    // "Number" a non-text state; title "-" means the update carries none.
    void ruleBetweenPlayers_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("player");
        QTest::addColumn<bool>("isPlaying");
        QTest::addColumn<QString>("title");

        QTest::newRow("paused from another player changes nothing")
            << QStringList {"vlc:Playing:One", "spotify:Paused:Two"} << "vlc" << true << "One";
        QTest::newRow("paused with no active player makes it active")
            << QStringList {"vlc:Paused:One"} << "vlc" << false << "One";
        QTest::newRow("paused from the active player")
            << QStringList {"vlc:Playing:One", "vlc:Paused:One"} << "vlc" << false << "One";
        QTest::newRow("playing from another player wins")
            << QStringList {"vlc:Playing:One", "spotify:Playing:Two"} << "spotify" << true << "Two";
        QTest::newRow("playing wins over a paused active player")
            << QStringList {"vlc:Paused:One", "spotify:Playing:Two"} << "spotify" << true << "Two";
        QTest::newRow("three players: the last one playing holds")
            << QStringList {"a:Playing:One", "b:Paused:Two", "c:Playing:Three", "a:Paused:One", "b:Stopped:-"}
            << "c" << true << "Three";
        QTest::newRow("stopped from another player is ignored")
            << QStringList {"vlc:Playing:One", "spotify:Stopped:-"} << "vlc" << true << "One";
        QTest::newRow("unknown state from another player is ignored")
            << QStringList {"vlc:Playing:One", "spotify:Buffering:Two"} << "vlc" << true << "One";
        QTest::newRow("stopped with no active player is ignored")
            << QStringList {"vlc:Stopped:One"} << "" << false << "";
        QTest::newRow("stopped from the active player clears")
            << QStringList {"vlc:Playing:One", "vlc:Stopped:One"} << "" << false << "";
        QTest::newRow("non-text state from the active player clears")
            << QStringList {"vlc:Playing:One", "vlc:Number:One"} << "" << false << "";
        QTest::newRow("the active player quitting clears")
            << QStringList {"vlc:Playing:One", "vlc:vanish:-"} << "" << false << "";
        QTest::newRow("another player quitting changes nothing")
            << QStringList {"vlc:Playing:One", "spotify:Paused:-", "spotify:vanish:-"} << "vlc" << true
            << "One";
        QTest::newRow("playing without a title keeps the track")
            << QStringList {"vlc:Playing:One", "vlc:Paused:One", "vlc:Playing:"} << "vlc" << true << "One";
        QTest::newRow("playing without a name keeps the track")
            << QStringList {"vlc:Playing:One", "vlc:Playing:-"} << "vlc" << true << "One";
        QTest::newRow("another player playing without a title keeps the track")
            << QStringList {"vlc:Playing:One", "spotify:Playing:-"} << "spotify" << true << "One";
        QTest::newRow("after the active player stops a paused one may take over")
            << QStringList {"vlc:Playing:One", "spotify:Paused:Two", "vlc:Stopped:-", "spotify:Paused:Two"}
            << "spotify" << false << "Two";
        QTest::newRow("instances of one program are different players")
            << QStringList {"vlc.instance1:Playing:One", "vlc.instance2:Paused:Two"} << "vlc.instance1"
            << true << "One";
    }

    void ruleBetweenPlayers()
    {
        QFETCH(QStringList, events);
        for (const QString &event : events) {
            const QStringList parts = event.split(':');
            // "Number" becomes the integer 3, a status that is not a string.
            const QVariant status = parts[1] == "Number" ? QVariant(3) : QVariant(parts[1]);
            const QVariant title = parts[2] == "-" ? QVariant() : QVariant(parts[2]);
            if (parts[1] == "vanish")
                players->vanish(parts[0]);
            else
                players->publish(parts[0], snapshot(status, title));
        }
        QTEST(playerId(), "player");
        QTEST(service->isPlaying(), "isPlaying");
        QTEST(title(), "title");
    }

    // Stopping the active player clears track, artwork and player with one signal each. The second
    // identical Stopped update signals nothing, since nothing is left to clear.
    void stoppingClearsArtworkAndNotifiesOnce()
    {
        playing("vlc", "One", "file:///one.png");
        players->artworkLoads.takeFirst().done(image(Qt::red));
        QVERIFY(!service->artwork().isNull());
        QSignalSpy track(service.get(), &NowPlayingService::trackChanged);
        QSignalSpy artwork(service.get(), &NowPlayingService::artworkChanged);
        QSignalSpy player(service.get(), &NowPlayingService::playerChanged);
        players->publish("vlc", snapshot("Stopped"));
        players->publish("vlc", snapshot("Stopped"));
        QVERIFY(service->artwork().isNull());
        QCOMPARE(track.size(), 1);
        QCOMPARE(artwork.size(), 1);
        QCOMPARE(player.size(), 1);
    }

    // Repeating the same update notifies nothing, while a change to the album alone still counts
    // as a track change for the signal.
    void settersNotifyOnlyOnChange()
    {
        QSignalSpy track(service.get(), &NowPlayingService::trackChanged);
        QSignalSpy playingSpy(service.get(), &NowPlayingService::isPlayingChanged);
        QSignalSpy player(service.get(), &NowPlayingService::playerChanged);
        playing("vlc", "One");
        playing("vlc", "One");
        QCOMPARE(track.size(), 1);
        QCOMPARE(playingSpy.size(), 1);
        QCOMPARE(player.size(), 1);
        players->publish("vlc", snapshot("Playing", "One", "Artist", "Other album"));
        QCOMPARE(track.size(), 2);
        QCOMPARE(service->track()->album, QString("Other album"));
    }

    // Rows: the second update of the same player after a first track with
    // artwork loaded from "file:///a.png".
    void trackChangeRule_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("artUrl");
        QTest::addColumn<bool>("keepsArtwork");
        QTest::addColumn<bool>("fetches");
        QTest::addColumn<int>("trackNotifications");

        QTest::newRow("same track") << "One"
                                    << "Artist"
                                    << "Album"
                                    << "file:///a.png" << true << false << 0;
        QTest::newRow("album only") << "One"
                                    << "Artist"
                                    << "Other"
                                    << "file:///a.png" << true << false << 1;
        QTest::newRow("title") << "Two"
                               << "Artist"
                               << "Album"
                               << "file:///a.png" << false << true << 1;
        QTest::newRow("artist") << "One"
                                << "Someone"
                                << "Album"
                                << "file:///a.png" << false << true << 1;
        QTest::newRow("new art address, same track") << "One"
                                                     << "Artist"
                                                     << "Album"
                                                     << "file:///b.png" << false << true << 0;
        QTest::newRow("art address gone") << "One"
                                          << "Artist"
                                          << "Album"
                                          << "" << false << false << 0;
        QTest::newRow("new track, no art address") << "Two"
                                                   << "Artist"
                                                   << "Album"
                                                   << "" << false << false << 1;
    }

    // The first load was taken off the list, so artworkLoads now counts only the loads the second
    // update started.
    void trackChangeRule()
    {
        QFETCH(bool, keepsArtwork);
        QFETCH(bool, fetches);
        QFETCH(int, trackNotifications);
        playing("vlc", "One", "file:///a.png");
        players->artworkLoads.takeFirst().done(image(Qt::red));
        QSignalSpy track(service.get(), &NowPlayingService::trackChanged);

        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, album);
        QFETCH(QString, artUrl);
        players->publish("vlc", snapshot("Playing", title, artist, album, artUrl));

        QCOMPARE(!service->artwork().isNull(), keepsArtwork);
        QCOMPARE(players->artworkLoads.size(), fetches ? 1 : 0);
        QCOMPARE(track.size(), trackNotifications);
        QCOMPARE(service->track()->album, album);
    }

    // Neither vlc's pause nor spotify's playing carries a title, so track One and its artwork
    // stay, and no load starts.
    void updateWithoutTrackKeepsArtwork()
    {
        playing("vlc", "One", "file:///a.png");
        players->artworkLoads.takeFirst().done(image(Qt::red));
        players->publish("vlc", snapshot("Paused"));
        players->publish("spotify", snapshot("Playing"));
        QVERIFY(!service->artwork().isNull());
        QCOMPARE(title(), QString("One"));
        QVERIFY(players->artworkLoads.isEmpty());
    }

    // Only https addresses with a host and local file addresses start a load, which must carry the
    // address unchanged; every other form is refused. Either way the artwork stays null until a
    // load finishes.
    void artworkAddresses_data()
    {
        QTest::addColumn<QString>("artUrl");
        QTest::addColumn<bool>("loads");
        QTest::newRow("https") << "https://i.example.org/cover.jpg" << true;
        QTest::newRow("local file") << "file:///home/me/.cache/cover.png" << true;
        QTest::newRow("plain http") << "http://i.example.org/cover.jpg" << false;
        QTest::newRow("https without host") << "https:///cover.jpg" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("ftp") << "ftp://example.org/cover.jpg" << false;
        QTest::newRow("no scheme") << "/home/me/cover.png" << false;
        QTest::newRow("garbage") << "::not an address::" << false;
    }

    void artworkAddresses()
    {
        QFETCH(QString, artUrl);
        QFETCH(bool, loads);
        playing("vlc", "One", artUrl);
        QCOMPARE(players->artworkLoads.size(), loads ? 1 : 0);
        if (loads)
            QCOMPARE(players->artworkLoads[0].url, QUrl(artUrl));
        QVERIFY(service->artwork().isNull());
    }

    // A load for vlc's One finishes after 30 clock seconds, with one change made in between. It is
    // applied only if the same player still plays the same title. An album change keeps it, while
    // a new title, another player, a stop or a quit drop it. The unchanged row shows that waiting
    // 30 seconds drops nothing.
    void lateArtworkIsDropped_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("applied");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("album changed") << "album" << true;
        QTest::newRow("title changed") << "title" << false;
        QTest::newRow("another player took over") << "other" << false;
        QTest::newRow("player stopped") << "stop" << false;
        QTest::newRow("player quit") << "vanish" << false;
    }

    void lateArtworkIsDropped()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, applied);
        playing("vlc", "One", "https://i.example.org/one.jpg");
        auto load = players->artworkLoads.takeFirst();
        clock.advance(30);
        if (meanwhile == "album")
            players->publish(
                "vlc", snapshot("Playing", "One", "Artist", "Live", "https://i.example.org/one.jpg"));
        else if (meanwhile == "title")
            playing("vlc", "Two", "https://i.example.org/one.jpg");
        else if (meanwhile == "other")
            playing("spotify", "Two", "https://i.example.org/two.jpg");
        else if (meanwhile == "stop")
            players->publish("vlc", snapshot("Stopped"));
        else if (meanwhile == "vanish")
            players->vanish("vlc");
        load.done(image(Qt::red));
        QCOMPARE(service->artwork().pixelColor(0, 0) == QColor(Qt::red), applied);
    }

    // The newer load answers first with green and the older one last with red. Green stays, so
    // only the latest fetch may set the artwork, whatever order the answers arrive in.
    void onlyTheLatestFetchCounts()
    {
        playing("vlc", "One", "file:///one.png");
        playing("vlc", "Two", "file:///two.png");
        QCOMPARE(players->artworkLoads.size(), 2);
        players->artworkLoads[1].done(image(Qt::green));
        players->artworkLoads[0].done(image(Qt::red));
        QCOMPARE(service->artwork().pixelColor(0, 0), QColor(Qt::green));
    }

    // A late answer must not land in a service made after the old one is gone.
    void artworkAfterTheServiceIsGoneIsIgnored()
    {
        playing("vlc", "One", "file:///one.png");
        auto load = players->artworkLoads.takeFirst();
        service.reset();
        init();
        playing("vlc", "One", "file:///one.png");
        load.done(image(Qt::red));
        QVERIFY(service->artwork().isNull());
        players->artworkLoads.takeFirst().done(image(Qt::green));
        QCOMPARE(service->artwork().pixelColor(0, 0), QColor(Qt::green));
    }

    // Rows: what makes the pending artwork unwanted; the players are told to
    // drop the work in every case.
    void unwantedArtworkWorkIsCancelled_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("player stopped") << "stop";
        QTest::newRow("player quit") << "vanish";
        QTest::newRow("new track without artwork") << "title";
    }

    void unwantedArtworkWorkIsCancelled()
    {
        QFETCH(QString, meanwhile);
        playing("vlc", "One", "https://i.example.org/one.jpg");
        QCOMPARE(players->artworkCancels, 0);
        if (meanwhile == "stop")
            players->publish("vlc", snapshot("Stopped"));
        else if (meanwhile == "vanish")
            players->vanish("vlc");
        else
            playing("vlc", "Two");
        QCOMPARE(players->artworkCancels, 1);
        QCOMPARE(players->artworkLoads.size(), 1);
    }

    // Queries go out one at a time in asksBefore order: spotify first, then amarok, with vlc last.
    // A paused answer does not end the walk, but a playing one does. amarok becomes active and
    // playing, the refresh ends, and vlc is never asked.
    void refreshAsksInStableOrderAndStopsAtThePlayingOne()
    {
        players->running = {"vlc", "amarok", "spotify"};
        service->refresh();
        QVERIFY(service->isRefreshing());
        QCOMPARE(players->queries.size(), 1);
        QCOMPARE(players->queries[0].player, QString("spotify"));
        players->queries[0].done(snapshot("Paused", "Spot"));
        QCOMPARE(players->queries[1].player, QString("amarok"));
        players->queries[1].done(snapshot("Playing", "Am"));
        QCOMPARE(players->queries.size(), 2);
        QVERIFY(!service->isRefreshing());
        QCOMPARE(playerId(), QString("amarok"));
        QVERIFY(service->isPlaying());
        QCOMPARE(title(), QString("Am"));
    }

    // When every answer is paused, the first one in asking order, spotify's, is kept rather than
    // the last.
    void refreshWithEveryPlayerPausedKeepsTheFirst()
    {
        players->running = {"vlc", "spotify"};
        service->refresh();
        players->queries[0].done(snapshot("Paused", "Spot"));
        players->queries[1].done(snapshot("Paused", "Local"));
        QCOMPARE(playerId(), QString("spotify"));
        QVERIFY(!service->isPlaying());
        QCOMPARE(title(), QString("Spot"));
        QVERIFY(!service->isRefreshing());
    }

    // A stopped answer and an empty answer each move straight on to the next player. The third
    // player asked never answers, so the next query waits refreshAnswerSeconds: 0.1 short of it
    // there are still 3 queries, and at it c is asked. The slow answer arriving afterwards is
    // ignored and c's paused answer is taken. After that, the finished refresh asks nothing more
    // over the next 60 seconds.
    void refreshSkipsStoppedSilentAndSlowPlayers()
    {
        players->running = {"a", "b", "c", "spotify"};
        service->refresh();
        players->queries[0].done(snapshot("Stopped", "Old"));
        players->queries[1].done(std::nullopt);
        QCOMPARE(players->queries.size(), 3);
        clock.advance(NowPlayingService::refreshAnswerSeconds - 0.1);
        QCOMPARE(players->queries.size(), 3);
        clock.advance(0.1);
        QCOMPARE(players->queries.size(), 4);
        QCOMPARE(players->queries[3].player, QString("c"));
        players->queries[2].done(snapshot("Playing", "Too late"));
        QVERIFY(!service->player());
        players->queries[3].done(snapshot("Paused", "C"));
        QCOMPARE(playerId(), QString("c"));
        QVERIFY(!service->isRefreshing());
        clock.advance(60);
        QCOMPARE(players->queries.size(), 4);
    }

    // With no running player, refresh asks nothing and never starts. A second refresh while a
    // query is pending adds no query, and once a track is known, refresh asks nothing at all.
    void refreshDoesNothingWhenTrackKnownBusyOrNoPlayer()
    {
        service->refresh();
        QVERIFY(!service->isRefreshing());
        QVERIFY(players->queries.isEmpty());

        players->running = {"vlc"};
        service->refresh();
        service->refresh();
        QCOMPARE(players->queries.size(), 1);

        players->queries[0].done(snapshot("Paused", "One"));
        service->refresh();
        QCOMPARE(players->queries.size(), 1);
    }

    // An update that arrives while a query is pending outranks that query's older answer. The
    // paused "Old" answer is dropped, "New" stays playing, and the refresh still ends.
    void refreshAnswerOlderThanAnUpdateIsDropped()
    {
        players->running = {"vlc"};
        service->refresh();
        playing("vlc", "New");
        players->queries[0].done(snapshot("Paused", "Old"));
        QCOMPARE(title(), QString("New"));
        QVERIFY(service->isPlaying());
        QVERIFY(!service->isRefreshing());
    }

    // Neither the late answer nor the old refresh's deadline reaches a service
    // made after the old one is gone.
    void refreshAnswerAfterTheServiceIsGoneIsIgnored()
    {
        players->running = {"vlc", "spotify"};
        service->refresh();
        auto query = players->queries.takeFirst();
        service.reset();
        init();
        query.done(snapshot("Paused", "One"));
        clock.advance(10);
        QVERIFY(!service->player());
        QVERIFY(!service->track());
        QVERIFY(players->queries.isEmpty());
    }

    // A player with nothing loaded answers without a title: it becomes active,
    // but no nameless track stands in the way of the next refresh.
    void refreshAnswerWithoutATitleGivesNoTrack()
    {
        players->running = {"vlc"};
        service->refresh();
        players->queries[0].done(snapshot("Playing", ""));
        QCOMPARE(playerId(), QString("vlc"));
        QVERIFY(service->isPlaying());
        QVERIFY(!service->track());
        service->refresh();
        QCOMPARE(players->queries.size(), 2);
        players->queries[1].done(snapshot("Playing", "Named"));
        QCOMPARE(title(), QString("Named"));
    }

    // With no active player, the command is dropped and nothing signals. After vlc pauses and
    // spotify's playing takes over, next and previous leave isPlaying alone. playPause flips it to
    // false at once with one signal. All three commands go to spotify, as next, previous and
    // playPause.
    void sendGoesToTheActivePlayer()
    {
        QSignalSpy playingSpy(service.get(), &NowPlayingService::isPlayingChanged);
        service->send(NowPlayingCommand::playPause);
        QVERIFY(players->sent.isEmpty());
        QCOMPARE(playingSpy.size(), 0);

        players->publish("vlc", snapshot("Paused", "One"));
        playing("spotify", "Two");
        playingSpy.clear();
        service->send(NowPlayingCommand::nextTrack);
        service->send(NowPlayingCommand::previousTrack);
        QCOMPARE(playingSpy.size(), 0);
        service->send(NowPlayingCommand::playPause);
        QVERIFY(!service->isPlaying());
        QCOMPARE(playingSpy.size(), 1);
        QCOMPARE(players->sent.size(), 3);
        for (const auto &sent : players->sent)
            QCOMPARE(sent.player, QString("spotify"));
        QCOMPARE(players->sent[0].command, MediaPlayersPort::Command::next);
        QCOMPARE(players->sent[1].command, MediaPlayersPort::Command::previous);
        QCOMPARE(players->sent[2].command, MediaPlayersPort::Command::playPause);
    }

    // Each playPause flips isPlaying at once and signals, so two sends bring it back to playing.
    // The first send is delivered and stands. The second is not, so its flip is undone, leaving
    // the player paused with a third signal.
    void toggleAlwaysNotifiesAndIsTakenBackWhenUndelivered()
    {
        playing("vlc", "One");
        QSignalSpy playingSpy(service.get(), &NowPlayingService::isPlayingChanged);
        service->send(NowPlayingCommand::playPause);
        service->send(NowPlayingCommand::playPause);
        QCOMPARE(playingSpy.size(), 2);
        QVERIFY(service->isPlaying());

        players->sent[0].done(true);
        players->sent[1].done(false);
        QVERIFY(!service->isPlaying());
        QCOMPARE(playingSpy.size(), 3);
    }

    // The toggle paused it, vlc then reported Paused, and undoing the failed toggle would make it
    // playing again. The reported state wins, so it stays paused.
    void undeliveredToggleKeepsAStateThePlayerReported()
    {
        playing("vlc", "One");
        service->send(NowPlayingCommand::playPause);
        players->publish("vlc", snapshot("Paused", "One"));
        players->sent[0].done(false);
        QVERIFY(!service->isPlaying());
    }

    // A start() while already watching does not watch again. After stop(), spotify's update goes
    // unseen and vlc's One stays. A new start() watches again, bringing the count to 2, and
    // spotify's next update takes over.
    void startAndStop()
    {
        service->start();
        QCOMPARE(players->watchCount, 1);
        playing("vlc", "One");
        service->stop();
        QVERIFY(!players->watching);
        playing("spotify", "Two");
        QCOMPARE(playerId(), QString("vlc"));
        QCOMPARE(title(), QString("One"));
        service->start();
        QCOMPARE(players->watchCount, 2);
        playing("spotify", "Two");
        QCOMPARE(playerId(), QString("spotify"));
    }

    // A lookup that finds nothing is not cached and asks again next time. A found icon is cached
    // and still served after the players lose it, so there are 3 requests in all.
    void iconsAreCachedOnlyWhenFound()
    {
        QVERIFY(service->icon(app("vlc")).isNull());
        QVERIFY(service->icon(app("vlc")).isNull());
        QCOMPARE(players->iconRequests, QStringList({"vlc", "vlc"}));
        players->icons.insert("vlc", image(Qt::blue));
        QVERIFY(!service->icon(app("vlc")).isNull());
        players->icons.clear();
        QVERIFY(!service->icon(app("vlc")).isNull());
        QCOMPARE(players->iconRequests.size(), 3);
    }

    // spotify sorts before its own instance, then amarok, then vlc, the same order the refresh
    // tests above ask in.
    void playerOrder()
    {
        QList<MediaPlayerApp> apps {app("vlc"), app("spotify.instance9"), app("amarok"), app("spotify")};
        std::sort(apps.begin(), apps.end(), &MediaPlayerApp::asksBefore);
        QStringList ids;
        for (const auto &a : apps)
            ids << a.id();
        QCOMPARE(ids, QStringList({"spotify", "spotify.instance9", "amarok", "vlc"}));
        QVERIFY(!MediaPlayerApp::fromId(""));
    }
};

VANTO_TEST_GUILESS_MAIN(NowPlayingServiceTest)
#include "NowPlayingServiceTest.moc"
