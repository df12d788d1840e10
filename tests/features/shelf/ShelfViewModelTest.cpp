/*
 * Tests ShelfViewModel wired to a real ShelfService, a real FileConverter with libarchive zipping
 * and no-replace output files, and fakes for sharing, the context menu and sound. Menu tests open
 * a menu through the view model, then pick or dismiss entries in FakeContextMenu and check which
 * actions reached the fakes. Conversion tests run on real files in a temporary folder and poll for
 * up to ten seconds for the asynchronous result. The drag tests call FileDragSource's static
 * helpers directly, without a fixture.
 */
#include "features/shelf/ShelfViewModel.h"
#include "fakes/FakeContextMenu.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeFileShare.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeThumbnails.h"
#include "features/shelf/FileConverter.h"
#include "features/shelf/FileDragSource.h"
#include "features/shelf/ShelfService.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"

#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class ShelfViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A PNG lists three conversions, while a name ending in "/" is treated as a folder and lists
    // only zipping. Neither file needs to exist for its menu to be built.
    void tileMenuListsItsConversions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("png") << "Shot.png"
                             << QStringList {"Convert to JPEG", "Resize to 50%", "Compress (ZIP)"};
        QTest::newRow("folder") << "Project/" << QStringList {"Compress (ZIP)"};
    }

    void tileMenuListsItsConversions()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, titles);
        Fixture f;
        f.shelf.add({QUrl::fromLocalFile(f.dir.filePath(name))});
        QSignalSpy opened(&f.viewModel, &ShelfViewModel::menuOpened);
        QSignalSpy closed(&f.viewModel, &ShelfViewModel::menuClosed);

        // showMenu takes the item id as text without braces, which is the form firstId gives.
        f.viewModel.showMenu(f.firstId());

        QCOMPARE(f.menu.titles(), titles);
        QCOMPARE(opened.size(), 1);
        // Dismissing the menu must send menuClosed, pairing the one menuOpened.
        f.menu.dismiss();
        QCOMPARE(closed.size(), 1);
    }

    // The JPEG is written beside the original with the same base name and added at the end of the
    // shelf; a success plays no sound.
    void conversionPutsItsResultOnTheShelf()
    {
        Fixture f;
        const QString shot = f.dir.filePath("Shot.png");
        // A real 20×10 image is saved so the converter has something it can decode.
        QVERIFY(QImage(20, 10, QImage::Format_RGB32).save(shot));
        f.shelf.add({QUrl::fromLocalFile(shot)});
        f.viewModel.showMenu(f.firstId());

        f.menu.choose("Convert to JPEG");

        // The conversion finishes later, so the item count is polled for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f.shelf.items().size(), 2, 10000);
        QCOMPARE(f.shelf.items().last().url, QUrl::fromLocalFile(f.dir.filePath("Shot.jpg")));
        QVERIFY(f.sound.played.isEmpty());
    }

    // A .png file that holds only text cannot be decoded. The failure plays the bell once and the
    // shelf keeps just the original.
    void failedConversionBeepsAndChangesNothing()
    {
        Fixture f;
        const QString fake = f.dir.filePath("fake.png");
        QFile file(fake);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text");
        file.close();
        f.shelf.add({QUrl::fromLocalFile(fake)});

        f.viewModel.convert(f.firstId(), FileConversion::Jpeg);

        QTRY_COMPARE_WITH_TIMEOUT(f.sound.played.size(), 1, 10000);
        QCOMPARE(f.sound.played.first().first, QStringLiteral("bell"));
        QCOMPARE(f.shelf.items().size(), 1);
    }

    // Each share entry gets the whole shelf in shelf order. The menu is shown again before each
    // choice.
    void shareMenuHandsOnEveryFile()
    {
        Fixture f;
        const QList<QUrl> files {QUrl::fromLocalFile("/s/a.png"), QUrl::fromLocalFile("/s/b.txt")};
        f.shelf.add(files);

        f.viewModel.showShareMenu();
        QCOMPARE(f.menu.titles(), (QStringList {"Copy", "Show in Folder", "Email…"}));
        f.menu.choose("Copy");
        f.viewModel.showShareMenu();
        f.menu.choose("Show in Folder");
        f.viewModel.showShareMenu();
        f.menu.choose("Email…");

        // The fake records each action as a pair of an action name and the URL list it got.
        QCOMPARE(f.workspace.calls.size(), 3);
        QCOMPARE(f.workspace.calls.at(0), std::make_pair(QStringLiteral("copy"), files));
        QCOMPARE(f.workspace.calls.at(1), std::make_pair(QStringLiteral("show"), files));
        QCOMPARE(f.workspace.calls.at(2), std::make_pair(QStringLiteral("email"), files));
    }

    // An entry whose program or service is missing would do nothing.
    void shareMenuOffersOnlyWhatCanRun_data()
    {
        // Copy is always offered; Show in Folder and Email… follow the fake's availability flags.
        QTest::addColumn<bool>("fileManager");
        QTest::addColumn<bool>("mailer");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("both") << true << true << QStringList {"Copy", "Show in Folder", "Email…"};
        QTest::newRow("no file manager") << false << true << QStringList {"Copy", "Email…"};
        QTest::newRow("no xdg-email") << true << false << QStringList {"Copy", "Show in Folder"};
        QTest::newRow("neither") << false << false << QStringList {"Copy"};
    }

    void shareMenuOffersOnlyWhatCanRun()
    {
        QFETCH(bool, fileManager);
        QFETCH(bool, mailer);
        QFETCH(QStringList, offered);
        Fixture f;
        f.workspace.hasFileManager = fileManager;
        f.workspace.hasMailer = mailer;
        f.shelf.add({QUrl::fromLocalFile("/s/a.png")});
        f.viewModel.showShareMenu();
        QCOMPARE(f.menu.titles(), offered);
    }

    // With no files, no menu is opened at all.
    void emptyShelfShowsNoShareMenu()
    {
        Fixture f;
        f.viewModel.showShareMenu();
        QVERIFY(!f.menu.isOpen);
    }

    // Showing the share menu over the tile menu must leave exactly one menu counted as open. After
    // the dismiss, opens and closes are equal.
    void menuReplacedByAnotherStaysOpenForTheIsland()
    {
        Fixture f;
        f.shelf.add({QUrl::fromLocalFile("/s/a.png")});
        QSignalSpy opened(&f.viewModel, &ShelfViewModel::menuOpened);
        QSignalSpy closed(&f.viewModel, &ShelfViewModel::menuClosed);

        f.viewModel.showMenu(f.firstId());
        f.viewModel.showShareMenu();

        QCOMPARE(opened.size() - closed.size(), 1);
        f.menu.dismiss();
        QCOMPARE(opened.size(), closed.size());
    }

    // open hands only that one file to the workspace; remove and clear then update count and urls.
    void openRemoveAndClear()
    {
        Fixture f;
        f.shelf.add({QUrl::fromLocalFile("/s/a.png"), QUrl::fromLocalFile("/s/b.png")});
        const QString first = f.firstId();

        f.viewModel.open(first);
        QCOMPARE(f.workspace.calls.first(),
            std::make_pair(QStringLiteral("open"), QList<QUrl> {QUrl::fromLocalFile("/s/a.png")}));

        f.viewModel.remove(first);
        QCOMPARE(f.viewModel.count(), 1);
        QCOMPARE(f.viewModel.urls(), QList<QUrl> {QUrl::fromLocalFile("/s/b.png")});
        f.viewModel.clear();
        QCOMPARE(f.viewModel.count(), 0);
    }

    // The drag data carries the URLs, plus a text/uri-list with percent-encoded paths, each ending
    // in CRLF.
    void dragCarriesExactlyItsFiles()
    {
        const QList<QUrl> files {QUrl::fromLocalFile("/s/a b.png"), QUrl::fromLocalFile("/s/c.txt")};
        std::unique_ptr<QMimeData> data(FileDragSource::mimeDataFor(files));

        QCOMPARE(data->urls(), files);
        QCOMPARE(data->data("text/uri-list"), QByteArray("file:///s/a%20b.png\r\nfile:///s/c.txt\r\n"));
    }

    // The image side grows with the files shown: 40 for one, 45 for two and 55 for four. Nine also
    // gives 55, as only the first four are fanned out.
    void dragImageFansOutTheFirstFourIcons_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("side");
        QTest::newRow("one") << 1 << 40;
        QTest::newRow("two") << 2 << 45;
        QTest::newRow("four") << 4 << 55;
        QTest::newRow("nine") << 9 << 55;
    }

    void dragImageFansOutTheFirstFourIcons()
    {
        QFETCH(int, files);
        QFETCH(int, side);
        QList<QUrl> urls;
        for (int i = 0; i < files; ++i)
            urls << QUrl::fromLocalFile(QStringLiteral("/s/%1.txt").arg(i));
        QCOMPARE(FileDragSource::dragImage(urls).size(), QSize(side, side));
    }

private:
    // Members are built in declaration order, so the service and the converter exist before the
    // view model that takes them. The temporary folder is built first and destroyed last.
    struct Fixture {
        QTemporaryDir dir;
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf {defaults, thumbnails};
        LibarchiveZip archiver;
        NoReplaceConversionFiles files;
        FileConverter converter {archiver, files};
        FakeFileShare workspace;
        FakeContextMenu menu;
        FakeSound sound;
        ShelfViewModel viewModel {{shelf, converter, workspace, menu, sound}};

        QString firstId() const { return shelf.items().first().id.toString(QUuid::WithoutBraces); }
    };
};

VANTO_TEST_MAIN(ShelfViewModelTest)
#include "ShelfViewModelTest.moc"
