/*
 * Tests MprisMediaPlayers, with a NowPlayingService on top, using FakeMprisPlayer processes that
 * publish status and metadata on the test run's private session bus. init() gives each slot a
 * fresh MprisMediaPlayers and a started service, and cleanup() destroys the service before the
 * players it was built on. Results are read through the service: the player it shows, its track,
 * its playing state, its artwork and its icons. Most checks use QTRY because updates arrive over
 * D-Bus. Two slots check desktop-entry icon lookup directly, with entries written into a temporary
 * XDG_DATA_HOME.
 */
#include "platform/linux/MprisMediaPlayers.h"
#include "FakeMprisPlayer.h"
#include "core/ShownText.h"
#include "fakes/FakeClock.h"
#include "features/live/NowPlayingService.h"
#include "platform/linux/GioDesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Builds MPRIS metadata with an xesam title, artist and fixed album; mpris:artUrl is added only
// when a URL is given, so tests without artwork send no such key.
QJsonObject track(
    const QString &title, const QJsonValue &artist = QJsonArray {"Artist"}, const QString &artUrl = {})
{
    QJsonObject metadata {{"xesam:title", title}, {"xesam:artist", artist}, {"xesam:album", "Album"}};
    if (!artUrl.isEmpty())
        metadata.insert("mpris:artUrl", artUrl);
    return metadata;
}

}

// Runs on the private session bus of the test run, with real fake players.
class MprisMediaPlayersTest : public QObject {
    Q_OBJECT

    FakeClock clock;
    // The loader outlives each MprisMediaPlayers, which receives it in init().
    ArtworkLoader artwork;
    std::unique_ptr<MprisMediaPlayers> players;
    std::unique_ptr<NowPlayingService> service;
    // This counter keeps the player ids generated within one run distinct.
    int nextPlayer = 0;

    QString uniqueId(const QString &base)
    {
        // The id is the base, the process id, "x" and then the counter; for example, base "solo"
        // in process 4242 as the first player gives "solo4242x1", so ids differ between slots and
        // between concurrent test processes.
        return QString("%1%2x%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++nextPlayer);
    }
    // An empty string stands for "no track" or "no player", which lets QTRY_COMPARE poll these
    // without dereferencing a null pointer.
    QString title() const { return service->track() ? service->track()->title : QString(); }
    QString playerId() const { return service->player() ? service->player()->id() : QString(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The fake players need a session bus address to connect to, so the test is skipped
        // without one.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs the test run's private session bus (tests/peers/peers.sh)");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init()
    {
        // New objects for every slot mean that no player state carries over, and the service
        // starts watching players from start().
        players = std::make_unique<MprisMediaPlayers>(QDBusConnection::sessionBus(), artwork);
        service = std::make_unique<NowPlayingService>(*players, clock);
        service->start();
    }

    void cleanup()
    {
        // The service is destroyed first, because it was constructed from *players.
        service.reset();
        players.reset();
    }

    void partialChangesNeverClearTheTrack()
    {
        FakeMprisPlayer player(uniqueId("solo"));
        QVERIFY(player.waitReady());
        // Waiting until the player is listed before publishing means the first change arrives at a
        // player that MprisMediaPlayers already tracks.
        QTRY_VERIFY(players->runningPlayers().contains(player.id()));

        player.publish({{"status", "Playing"}, {"metadata", track("One", QJsonArray {"A", "B"})}});
        QTRY_COMPARE(title(), QString("One"));
        // An artist list is joined with ", ", so A and B become "A, B".
        QCOMPARE(service->track()->artist, QString("A, B"));
        QCOMPARE(playerId(), player.id());
        QVERIFY(service->isPlaying());

        // A change that carries only metadata keeps the playing status, and one that carries only
        // status keeps the title.
        player.publish({{"metadata", track("Two")}});
        QTRY_COMPARE(title(), QString("Two"));
        QVERIFY(service->isPlaying());

        player.publish({{"status", "Paused"}});
        QTRY_VERIFY(!service->isPlaying());
        QCOMPARE(title(), QString("Two"));

        // When the player quits, the service drops the player and its track together, and the
        // player leaves the list.
        player.quit();
        QTRY_VERIFY(!service->player());
        QVERIFY(!service->track());
        QVERIFY(!players->runningPlayers().contains(player.id()));
    }

    void commandsReachTheActivePlayer()
    {
        FakeMprisPlayer first(uniqueId("first"));
        FakeMprisPlayer second(uniqueId("second"));
        QVERIFY(first.waitReady());
        QVERIFY(second.waitReady());
        QTRY_COMPARE(players->runningPlayers().size(), 2);

        first.publish({{"status", "Playing"}, {"metadata", track("First")}});
        QTRY_COMPARE(playerId(), first.id());
        // Second publishes its track while paused, so first stays shown until second starts
        // playing.
        second.publish({{"status", "Paused"}, {"metadata", track("Second")}});
        second.publish({{"status", "Playing"}});
        // The status-only change carries the track the player published while paused.
        QTRY_COMPARE(playerId(), second.id());
        QCOMPARE(title(), QString("Second"));

        // Commands go to the player shown at that moment, which is second.
        service->send(NowPlayingCommand::nextTrack);
        service->send(NowPlayingCommand::playPause);
        // playPause turns isPlaying off at once, before the player has answered.
        QVERIFY(!service->isPlaying());
        QTRY_COMPARE(second.calls(), QStringList({"Next", "PlayPause"}));
        // The player confirms with its own state change.
        QTRY_VERIFY(service->player() && !service->isPlaying());
        QVERIFY(first.calls().isEmpty());

        // Once second quits, the service shows no player, even though first is still running in a
        // paused state.
        first.publish({{"status", "Paused"}});
        second.quit();
        QTRY_VERIFY(!service->player());
        QVERIFY(!service->track());
    }

    void oddMetadataLeavesTheServiceSane()
    {
        FakeMprisPlayer player(uniqueId("odd"));
        QVERIFY(player.waitReady());
        QTRY_VERIFY(players->runningPlayers().contains(player.id()));

        // The title and artUrl are numbers and the artist list is empty: the player is still
        // chosen, but it yields no track.
        player.publish({{"status", "Playing"},
            {"metadata",
                QJsonObject {{"xesam:title", 5}, {"xesam:artist", QJsonArray {}}, {"mpris:artUrl", 7}}}});
        QTRY_COMPARE(playerId(), player.id());
        QVERIFY(!service->track());

        // Only the title is usable here: the empty artist and the array album both come out as
        // empty strings, and the ftp artUrl gives no artwork.
        player.publish({{"metadata",
            QJsonObject {{"xesam:title", "Named"}, {"xesam:artist", QJsonArray {}},
                {"xesam:album", QJsonArray {1, "x"}}, {"mpris:artUrl", "ftp://x/y"}}}});
        QTRY_COMPARE(title(), QString("Named"));
        QCOMPARE(service->track()->artist, QString());
        QCOMPARE(service->track()->album, QString());
        QVERIFY(service->artwork().isNull());

        // A status that is not a string removes the player from the service.
        player.publish({{"status", 3}});
        QTRY_VERIFY(!service->player());
    }

    // The bus carries texts of up to 128 MiB; the service keeps what one line shows.
    void aMegabyteTitleArrivesCut()
    {
        FakeMprisPlayer player(uniqueId("huge"));
        QVERIFY(player.waitReady());
        QTRY_VERIFY(players->runningPlayers().contains(player.id()));

        // One MiB of "x" is sent as both title and artist, and each is expected to be kept only as
        // its first maxOneLineCharacters characters.
        const QString huge(1024 * 1024, u'x');
        player.publish({{"status", "Playing"}, {"metadata", track(huge, QJsonArray {huge})}});
        QTRY_COMPARE(playerId(), player.id());
        QCOMPARE(title(), huge.left(ShownText::maxOneLineCharacters));
        QCOMPARE(service->track()->artist, huge.left(ShownText::maxOneLineCharacters));
    }

    // Players already running when watching starts are read once and pass the
    // rule between players: the one playing shows without waiting for a change.
    void playersRunningAtStartShowAtOnce()
    {
        FakeMprisPlayer resting(uniqueId("resting"));
        FakeMprisPlayer early(uniqueId("early"));
        QVERIFY(resting.waitReady());
        QVERIFY(early.waitReady());
        QTRY_COMPARE(players->runningPlayers().size(), 2);
        resting.publish({{"status", "Paused"}, {"metadata", track("Resting")}});
        QTRY_COMPARE(title(), QString("Resting"));
        early.publish({{"status", "Playing"}, {"metadata", track("Early")}});
        QTRY_COMPARE(title(), QString("Early"));

        // Recreating the objects means both fake players are already running when watching starts,
        // and the playing one must show without any further change.
        cleanup();
        init();
        QTRY_COMPARE(title(), QString("Early"));
        QCOMPARE(playerId(), early.id());
        QVERIFY(service->isPlaying());
        QVERIFY(!service->isRefreshing());

        // query answers through a callback; a missing snapshot is turned into an empty one so that
        // answer is set either way and QTRY_VERIFY can finish.
        std::optional<MediaPlayerSnapshot> answer;
        players->query(
            resting.id(), [&](auto snapshot) { answer = snapshot.value_or(MediaPlayerSnapshot {}); });
        QTRY_VERIFY(answer);
        QCOMPARE(answer->title.toString(), QString("Resting"));
        QCOMPARE(answer->playbackStatus.toString(), QString("Paused"));
    }

    void losingTheBusStopsEveryPlayer()
    {
        // A separate dbus-daemon is started, and it prints its address as the first line of its
        // output.
        QProcess daemon;
        daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QVERIFY(daemon.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        const QString name = "vanto-bus-that-dies";
        {
            // The connection is named so that it can be removed with disconnectFromBus once
            // everything built on it is gone.
            QDBusConnection bus = QDBusConnection::connectToBus(address, name);
            QVERIFY(bus.isConnected());
            MprisMediaPlayers own(bus, artwork);
            NowPlayingService nowPlaying(own, clock);
            nowPlaying.start();
            // The third argument puts this fake player on the separate bus instead of the session
            // bus.
            FakeMprisPlayer player(uniqueId("doomed"), "fake-player", address);
            QVERIFY(player.waitReady());
            player.publish({{"status", "Playing"}, {"metadata", track("Doomed")}});
            QTRY_VERIFY(nowPlaying.isPlaying() && nowPlaying.track());

            // Stopping the daemon drops the connection, after which the service must clear its
            // player, playing state and track, and the list of running players must be empty.
            daemon.terminate();
            QVERIFY(daemon.waitForFinished(10000));
            QTRY_VERIFY(!nowPlaying.player());
            QVERIFY(!nowPlaying.isPlaying());
            QVERIFY(!nowPlaying.track());
            QVERIFY(own.runningPlayers().isEmpty());
        }
        // This runs after the scope, so the MprisMediaPlayers and service that used the connection
        // are already destroyed.
        QDBusConnection::disconnectFromBus(name);
    }

    // Rows: the id a player publishes, and the icon its entry gives: a theme
    // name, an image read from a path, or nothing.
    void desktopEntryIds_data()
    {
        // themeName is the icon name the entry gives, or the id itself when no entry could be
        // read; hasImage says whether an image was loaded from an icon path.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("themeName");
        QTest::addColumn<bool>("hasImage");
        QTest::newRow("plain id") << "vanto-good"
                                  << "vanto-good-icon" << false;
        QTest::newRow("reverse-DNS id") << "org.example.Player_2"
                                        << "org.example.Player_2" << false;
        QTest::newRow("no such entry") << "vanto-missing"
                                       << "vanto-missing" << false;
        QTest::newRow("icon by path") << "vanto-path"
                                      << "" << true;
        QTest::newRow("icon path is a pipe") << "vanto-pipe-icon"
                                             << "" << false;
        QTest::newRow("entry is a pipe") << "vanto-pipe"
                                         << "vanto-pipe" << false;
        // Only Icon in the [Desktop Entry] group counts: the localized Icon[de] and the action
        // group's Icon are both ignored.
        QTest::newRow("main group only") << "vanto-grouped"
                                         << "right" << false;
        // An entry larger than maxEntryBytes is not used, so the id becomes the theme name.
        QTest::newRow("entry too large") << "vanto-large"
                                         << "vanto-large" << false;
        // Ids that reach outside the applications folder, or that are not plain names, give
        // neither a theme name nor an image.
        QTest::newRow("parent folder") << "../outside"
                                       << "" << false;
        QTest::newRow("path through the folder") << "applications/../outside"
                                                 << "" << false;
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "" << false;
        QTest::newRow("dot dot") << ".."
                                 << "" << false;
        QTest::newRow("hidden") << ".hidden"
                                << "" << false;
        QTest::newRow("option-like") << "-x"
                                     << "" << false;
        QTest::newRow("space") << "with space"
                               << "" << false;
        QTest::newRow("line feed") << "new\nline"
                                   << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        // An id of 256 characters is rejected in the same way.
        QTest::newRow("too long") << QString(256, 'a') << "" << false;
    }

    void desktopEntryIds()
    {
        QTemporaryDir dir;
        // QVERIFY inside the lambda only returns from the lambda, so a failed open skips just that
        // one write.
        const auto write = [&dir](const QString &name, const QByteArray &text) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        QVERIFY(QDir(dir.path()).mkpath("applications"));
        const QByteArray app = "[Desktop Entry]\nType=Application\nExec=true\n";
        write("applications/vanto-good.desktop", app + "Icon=vanto-good-icon\n");
        write("outside.desktop", app + "Icon=outside-icon\n");
        write("applications/vanto-path.desktop", app + "Icon=" + dir.filePath("icon.png").toUtf8());
        write("applications/vanto-pipe-icon.desktop", app + "Icon=" + dir.filePath("pipe.png").toUtf8());
        write("applications/vanto-grouped.desktop",
            app + "Icon[de]=falsch\nIcon=right\n[Desktop Action play]\nIcon=wrong\n");
        write("applications/vanto-large.desktop",
            app + "Icon=large\nComment=" + QByteArray(GioDesktopApplications::maxEntryBytes, 'x') + "\n");
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(dir.filePath("icon.png")));
        // FIFOs sit at one icon path and at one entry path; resolve has to return from both, with
        // no image and, for the entry, the id as the theme name.
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600) == 0);
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("applications/vanto-pipe.desktop")).constData(), 0600)
            == 0);
        // The entries are looked up under XDG_DATA_HOME/applications, so outside.desktop sits next
        // to that folder, reachable only by an id that leaves it.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());

        QFETCH(QString, id);
        // QTEST compares each value with the data column of the given name.
        const DesktopEntryIcon found = DesktopEntryIcon::resolve(id);
        QTEST(found.themeName, "themeName");
        QTEST(!found.image.isNull(), "hasImage");
    }

    void artworkFromALocalFile()
    {
        QTemporaryDir dir;
        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(Qt::red);
        QVERIFY(cover.save(dir.filePath("cover.png")));
        FakeMprisPlayer player(uniqueId("art"));
        QVERIFY(player.waitReady());
        QTRY_VERIFY(players->runningPlayers().contains(player.id()));

        const QString url = QUrl::fromLocalFile(dir.filePath("cover.png")).toString();
        player.publish({{"status", "Playing"}, {"metadata", track("Covered", QJsonArray {"A"}, url)}});
        QTRY_VERIFY(!service->artwork().isNull());
        QCOMPARE(service->artwork().pixelColor(0, 0), QColor(Qt::red));
    }

    void iconFromTheDesktopEntry()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("applications");
        // Sets up a minimal hicolor theme with a single fixed 32x32 folder, so the icon named in
        // vanto-fake.desktop can be found by theme name.
        QDir(dir.path()).mkpath("icons/hicolor/32x32/apps");
        QFile desktop(dir.filePath("applications/vanto-fake.desktop"));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write("[Desktop Entry]\nType=Application\nExec=true\nName=Fake\nIcon=vanto-fake-icon\n");
        desktop.close();
        QFile byPathEntry(dir.filePath("applications/vanto-by-path.desktop"));
        QVERIFY(byPathEntry.open(QIODevice::WriteOnly));
        byPathEntry.write("[Desktop Entry]\nType=Application\nExec=true\nIcon="
            + dir.filePath("by-path.png").toUtf8() + "\n");
        byPathEntry.close();
        QFile index(dir.filePath("icons/hicolor/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=hicolor\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(dir.filePath("icons/hicolor/32x32/apps/vanto-fake-icon.png")));
        icon.fill(Qt::green);
        QVERIFY(icon.save(dir.filePath("by-path.png")));
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        // Qt's theme search is limited to the temporary icons folder, so only the icons written
        // here can match.
        QIcon::setThemeSearchPaths({dir.filePath("icons")});
        QIcon::setThemeName("hicolor");

        // The second argument is the desktop entry name the player publishes; no-such-entry has no
        // file.
        FakeMprisPlayer player(uniqueId("icon"), "vanto-fake");
        FakeMprisPlayer bare(uniqueId("bare"), "no-such-entry");
        FakeMprisPlayer pathIcon(uniqueId("path"), "vanto-by-path");
        QVERIFY(player.waitReady());
        QVERIFY(bare.waitReady());
        QVERIFY(pathIcon.waitReady());
        // Icons are requested per app, and MediaPlayerApp::fromId derives the app from a player
        // id.
        const auto byPath = *MediaPlayerApp::fromId(pathIcon.id());
        QTRY_VERIFY(!service->icon(byPath).isNull());
        // Green comes from the icon given by path and blue from the theme icon, and both are
        // checked at the centre pixel.
        QCOMPARE(service->icon(byPath).pixelColor(16, 16), QColor(Qt::green));
        const auto app = *MediaPlayerApp::fromId(player.id());
        QTRY_VERIFY(!service->icon(app).isNull());
        QCOMPARE(service->icon(app).pixelColor(16, 16), QColor(Qt::blue));
        QTRY_VERIFY(players->runningPlayers().contains(bare.id()));
        // The null icon for an unknown entry is checked only after the player has been listed.
        QVERIFY(service->icon(*MediaPlayerApp::fromId(bare.id())).isNull());
    }
};

VANTO_TEST_MAIN(MprisMediaPlayersTest)
#include "MprisMediaPlayersTest.moc"
