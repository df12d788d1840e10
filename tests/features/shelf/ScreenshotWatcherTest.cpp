/*
 * Tests how screenshots are recognised by name and how the watcher moves them onto the shelf.
 * names checks ScreenshotNames::isScreenshot on its own. The other tests wire a fake screenshot
 * source, a real ShelfService and a NotchAlertCenter through Fixture, then feed batches of files
 * with appear. Alerts are timed by a fake clock, so advancing it shows when an alert ends.
 */
#include "features/shelf/ScreenshotWatcher.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeScreenshotSource.h"
#include "fakes/FakeThumbnails.h"
#include "features/shelf/ScreenshotNames.h"
#include "features/shelf/ShelfService.h"
#include "notch/NotchAlertCenter.h"

#include <QTest>

using Folder = ScreenshotSourcePort::Folder;

class ScreenshotWatcherTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isScreenshot");

        const Folder pictures = Folder::Pictures;
        const Folder screenshots = Folder::Screenshots;
        // In the Pictures folder only the listed tool patterns count, while in the Screenshots
        // folder any image name counts, as the IMG_2041.jpg rows show.
        QTest::newRow("GNOME") << pictures << "Screenshot from 2024-05-01 10-11-12.png" << true;
        QTest::newRow("GNOME 42 folder") << screenshots << "Screenshot From 2024-05-01 10-11-12.png" << true;
        QTest::newRow("GNOME localised, in its folder")
            << screenshots << "Bildschirmfoto vom 2024-05-01.png" << true;
        QTest::newRow("Spectacle") << pictures << "Screenshot_20240501_101112.png" << true;
        // Extension case does not matter: .JPG is accepted.
        QTest::newRow("Spectacle jpeg") << pictures << "Screenshot_20240501_101112.JPG" << true;
        QTest::newRow("xfce4-screenshooter") << pictures << "Screenshot_2024-05-01_10-11-12.png" << true;
        QTest::newRow("scrot") << pictures << "2024-05-01-101112_1920x1080_scrot.png" << true;
        QTest::newRow("scrot, name taken") << pictures << "2024-05-01-101112_1920x1080_scrot_000.png" << true;
        QTest::newRow("Flameshot") << pictures << "2024-05-01_10-11.png" << true;
        QTest::newRow("Flameshot seconds") << pictures << "2024-05-01_10-11-12.png" << true;
        QTest::newRow("Flameshot again") << pictures << "2024-05-01_10-11_1.png" << true;
        QTest::newRow("maim script") << pictures << "screenshot-1714558272.png" << true;
        QTest::newRow("holiday photo") << pictures << "IMG_2041.jpg" << false;
        QTest::newRow("photo in the folder") << screenshots << "IMG_2041.jpg" << true;
        QTest::newRow("not an image") << pictures << "Screenshot notes.txt" << false;
        QTest::newRow("not an image in the folder") << screenshots << "Screenshot.pdf" << false;
        // Hidden names, partial-download and temporary suffixes, a newline and the empty name are
        // rejected in either folder.
        QTest::newRow("hidden temp") << screenshots << ".goutputstream-ABC123" << false;
        QTest::newRow("hidden picture") << pictures << ".Screenshot.png" << false;
        QTest::newRow("partial") << pictures << "Screenshot_20240501.png.part" << false;
        QTest::newRow("kde temp") << screenshots << "Screenshot.png.kioworker" << false;
        QTest::newRow("newline") << pictures << "Screenshot\nfrom.png" << false;
        QTest::newRow("empty") << pictures << "" << false;
    }

    void names()
    {
        QFETCH(Folder, folder);
        QFETCH(QString, name);
        QFETCH(bool, isScreenshot);
        QCOMPARE(ScreenshotNames::isScreenshot(folder, name), isScreenshot);
    }

    void batchAddsItsScreenshotsAndAlertsOnce()
    {
        Fixture f;
        f.watcher.start();

        // One batch of three: IMG_1.jpg in Pictures is skipped, the other two are added in batch
        // order, and a single alert is raised.
        f.source.appear({{"/p/Screenshot_1.png", Folder::Pictures}, {"/p/IMG_1.jpg", Folder::Pictures},
            {"/p/Screenshots/a.png", Folder::Screenshots}});

        QCOMPARE(f.shelf.urls(),
            (QList<QUrl> {
                QUrl::fromLocalFile("/p/Screenshot_1.png"), QUrl::fromLocalFile("/p/Screenshots/a.png")}));
        QCOMPARE(f.alerts.current(), std::optional<NotchAlert>(NotchAlert::addedToShelf()));
        // Advancing the fake clock by alertSeconds is enough for the alert to be gone.
        f.clock.advance(ScreenshotWatcher::alertSeconds);
        QVERIFY(!f.alerts.current());
    }

    void screenshotAlreadyOnShelfStillAlerts()
    {
        Fixture f;
        f.shelf.add({QUrl::fromLocalFile("/p/Screenshot_1.png")});
        f.watcher.start();
        // Writes are counted after start, so only writes caused by the batch are compared.
        const qsizetype writes = f.defaults.writes.size();

        f.source.appear({{"/p/Screenshot_1.png", Folder::Pictures}});

        // Seeing the file again adds no duplicate and writes nothing, but the alert is still
        // shown.
        QCOMPARE(f.shelf.items().size(), 1);
        QCOMPARE(f.defaults.writes.size(), writes);
        QVERIFY(f.alerts.current());
    }

    void batchWithoutScreenshotIsIgnored()
    {
        Fixture f;
        f.watcher.start();

        f.source.appear({{"/p/IMG_1.jpg", Folder::Pictures}});

        QVERIFY(f.shelf.items().isEmpty());
        QVERIFY(!f.alerts.current());
    }

    void startAndStopAreHarmlessTwice()
    {
        Fixture f;
        f.watcher.start();
        f.watcher.start();
        // A second start or stop reaches the source only once.
        QCOMPARE(f.source.starts, 1);
        f.watcher.stop();
        f.watcher.stop();
        QCOMPARE(f.source.stops, 1);

        // After stop, new screenshots no longer reach the shelf.
        f.source.appear({{"/p/Screenshot_1.png", Folder::Pictures}});
        QVERIFY(f.shelf.items().isEmpty());
    }

private:
    // Members are built in declaration order, so each one is constructed after the objects it is
    // given: shelf after defaults and thumbnails, watcher last.
    struct Fixture {
        FakeClock clock;
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        FakeScreenshotSource source;
        ShelfService shelf {defaults, thumbnails};
        NotchAlertCenter alerts {clock};
        ScreenshotWatcher watcher {source, shelf, alerts};
    };
};

VANTO_TEST_GUILESS_MAIN(ScreenshotWatcherTest)
#include "ScreenshotWatcherTest.moc"
