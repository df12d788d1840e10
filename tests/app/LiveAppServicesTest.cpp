#include "app/LiveAppServices.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeMediaPlayers.h"
#include "features/live/NowPlayingService.h"

#include <QTest>

class LiveAppServicesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nowPlayingWatchesThePlayersFromStartToQuit()
    {
        FakeClock clock;
        FakeMediaPlayers players;
        NowPlayingService nowPlaying(players, clock);
        LiveAppServices services(nowPlaying);

        services.stopNowPlayingService();
        QVERIFY(!players.watching);
        services.startNowPlayingService();
        QVERIFY(players.watching);
        services.stopNowPlayingService();
        QVERIFY(!players.watching);
        QCOMPARE(players.watchCount, 1);
    }
};

QTEST_MAIN(LiveAppServicesTest)
#include "LiveAppServicesTest.moc"
