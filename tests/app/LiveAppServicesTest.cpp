#include "app/LiveAppServices.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDragPasteboard.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeIslandEnvironment.h"
#include "fakes/FakeMediaPlayers.h"
#include "fakes/FakeScreens.h"
#include "features/live/NowPlayingService.h"
#include "notch/NotchManager.h"

#include <QTest>

class LiveAppServicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nowPlayingWatchesThePlayersFromStartToQuit()
    {
        Services s;
        auto &players = s.players;
        auto &services = s.services;

        services.stopNowPlayingService();
        QVERIFY(!players.watching);
        services.startNowPlayingService();
        QVERIFY(players.watching);
        services.stopNowPlayingService();
        QVERIFY(!players.watching);
        QCOMPARE(players.watchCount, 1);
    }

    void theIslandsLiveFromStartToQuit()
    {
        Services s;
        s.services.startNotchManager();
        QTRY_COMPARE(s.hotKey.registered.has_value(), true);
        QCOMPARE(s.manager.controllers().size(), 1);
        s.services.stopNotchManager();
        QVERIFY(s.manager.controllers().isEmpty());
        QVERIFY(!s.hotKey.registered);
    }

private:
    struct Services {
        FakeIslandEnvironment fakes;
        FakeMediaPlayers players;
        NowPlayingService nowPlaying {players, fakes.clock};
        FakeScreens screens;
        FakeDragPasteboard drag;
        FakeHotKey hotKey;
        NotchManager manager {fakes.environment(), {screens, drag, hotKey}};
        LiveAppServices services {nowPlaying, manager};

        Services()
        {
            ScreenInfo screen;
            screen.number = 1;
            screen.frame = screen.visibleFrame = {0, 0, 1440, 900};
            screens.set({screen});
        }
    };
};

QTEST_MAIN(LiveAppServicesTest)
#include "LiveAppServicesTest.moc"
