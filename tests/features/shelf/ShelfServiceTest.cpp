/*
 * Unit tests for ShelfService, run over a fake defaults store and a fake thumbnail maker. Each
 * test builds a service and drives add, remove, clear, thumbnail or setPixelRatio. It then checks
 * the items held in memory, the JSON array the service wrote under its defaults key, the signals
 * it sent and the requests it made to the thumbnail fake. Reload tests build a second service over
 * the same store, so construction itself reads, filters and rewrites the stored list. Thumbnail
 * requests are finished by hand through the fake, so each test sets the order of request, finish
 * and query.
 */
#include "features/shelf/ShelfService.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeThumbnails.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Turns bare names into local file URLs under /shelf/, keeping their order and any duplicates;
// {"b", "a"} gives /shelf/b, then /shelf/a.
QList<QUrl> files(const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << QUrl::fromLocalFile(QStringLiteral("/shelf/") + name);
    return urls;
}

// Names run from f<from> to f<from+count-1>; numbered(3, 30) gives f3 through f32, the last 30 of
// 33 names.
QStringList numbered(int from, int count)
{
    QStringList names;
    for (int i = from; i < from + count; ++i)
        names << QStringLiteral("f%1").arg(i);
    return names;
}

// Reads back what the service last stored, the array under its defaults key, as strings; a missing
// key or a value that is not an array gives an empty list.
QStringList storedPaths(const FakeDefaultsStore &defaults)
{
    QStringList paths;
    for (const QJsonValue &path : defaults.values().value(ShelfService::defaultsKey).toArray())
        paths << path.toString();
    return paths;
}

// The shelf's items as local paths, in the service's own order.
QStringList shelfPaths(const ShelfService &shelf)
{
    QStringList paths;
    for (const ShelfItem &item : shelf.items())
        paths << item.url.toLocalFile();
    return paths;
}

// Plain local paths of a URL list, so that urls() can be compared with strings.
QStringList paths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        paths << url.toLocalFile();
    return paths;
}

}

class ShelfServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row seeds the shelf with before, adds added, and expects after, plus whether the second
    // add caused a store write and one itemsChanged.
    void add_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<QUrl>>("added");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("writes");

        // URLs already on the shelf are not added again and nothing is written. A new URL given
        // twice in one call is kept twice.
        QTest::newRow("all already there")
            << QStringList {"a", "b"} << files({"b", "a"}) << QStringList {"a", "b"} << false;
        QTest::newRow("same new file twice")
            << QStringList {"a"} << files({"b", "b"}) << QStringList {"a", "b", "b"} << true;
        // 28 stored plus 5 new makes 33, so the oldest three, f0 to f2, fall off and f3 to f32
        // remain.
        QTest::newRow("28 + 5 keeps the newest 30")
            << numbered(0, 28) << files(numbered(28, 5)) << numbered(3, 30) << true;
        // 40 new files on an empty shelf keep only f10 to f39, the end of the list being the
        // newest.
        QTest::newRow("40 new keep the last 30")
            << QStringList {} << files(numbered(0, 40)) << numbered(10, 30) << true;
        // The https and ftp URLs are skipped, but the local one still causes a write. The next row
        // shows that a call with only web links writes nothing.
        QTest::newRow("web links ignored")
            << QStringList {"a"}
            << QList<QUrl> {QUrl("https://example.com/b"), QUrl::fromLocalFile("/shelf/c"), QUrl("ftp://h/d")}
            << QStringList {"a", "c"} << true;
        QTest::newRow("only web links")
            << QStringList {"a"} << QList<QUrl> {QUrl("https://example.com/b")} << QStringList {"a"} << false;
    }

    void add()
    {
        QFETCH(QStringList, before);
        QFETCH(QList<QUrl>, added);
        QFETCH(QStringList, after);
        QFETCH(bool, writes);
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files(before));
        // The seeding add may write too, so writes are counted from after it.
        const qsizetype writesBefore = defaults.writes.size();
        // The spy is attached after seeding, so it sees only the second add.
        QSignalSpy changed(&shelf, &ShelfService::itemsChanged);

        shelf.add(added);

        QStringList expected;
        for (const QString &name : after)
            expected << QStringLiteral("/shelf/") + name;
        QCOMPARE(shelfPaths(shelf), expected);
        QCOMPARE(storedPaths(defaults), expected);
        // Only whether the write count grew is compared, not by how much.
        QCOMPARE(defaults.writes.size() > writesBefore, writes);
        QCOMPARE(changed.size(), writes ? 1 : 0);
        // Every item must have its own id, even the two entries for the same file.
        QSet<QUuid> ids;
        for (const ShelfItem &item : shelf.items())
            ids.insert(item.id);
        QCOMPARE(ids.size(), shelf.items().size());
    }

    // The first service adds an existing file, a missing file and an existing folder. The second
    // service is built later over the same store.
    void reloadKeepsOnlyFilesThatStillExist()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath("kept.png");
        const QString gone = dir.filePath("gone.png");
        // The trailing slash marks the folder URL; the check below shows that the slash survives
        // the reload.
        const QString folder = dir.filePath("Project") + '/';
        // Creates an empty file; the temporary QFile closes it at once.
        QFile(kept).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("Project");
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        QList<QUuid> firstIds;
        {
            ShelfService shelf(defaults, thumbnails);
            shelf.add({QUrl::fromLocalFile(kept), QUrl::fromLocalFile(gone), QUrl::fromLocalFile(folder)});
            for (const ShelfItem &item : shelf.items())
                firstIds << item.id;
        }

        ShelfService again(defaults, thumbnails);

        // gone.png is dropped on load, and the store is rewritten without it.
        QCOMPARE(shelfPaths(again), (QStringList {kept, folder}));
        QCOMPARE(storedPaths(defaults), (QStringList {kept, folder}));
        QVERIFY(again.items().at(1).url.path().endsWith('/'));
        // Ids are not carried over a reload: each loaded item gets a fresh one.
        for (const ShelfItem &item : again.items())
            QVERIFY(!firstIds.contains(item.id));
    }

    // Stored values that are not an array: absent, a string, and an object holding a path.
    void reloadOfSomethingElseIsAnEmptyShelf_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::newRow("nothing") << QJsonValue();
        QTest::newRow("text") << QJsonValue("/tmp");
        QTest::newRow("object") << QJsonValue(QJsonObject {{"0", "/tmp"}});
    }

    void reloadOfSomethingElseIsAnEmptyShelf()
    {
        QFETCH(QJsonValue, stored);
        FakeDefaultsStore defaults;
        // The null row leaves the key unset altogether.
        if (!stored.isNull())
            defaults.set(ShelfService::defaultsKey, stored);
        FakeThumbnails thumbnails;

        ShelfService shelf(defaults, thumbnails);

        QVERIFY(shelf.items().isEmpty());
        // Loading a value that is not an array writes back an empty array.
        QCOMPARE(defaults.values().value(ShelfService::defaultsKey), QJsonValue(QJsonArray()));
    }

    // Mend: the stored list is outside input. An entry that is not the path
    // of a file or folder (a number, a pipe, a device, a socket, a relative
    // path) is dropped alone, and only the newest 30 entries are looked at.
    void reloadKeepsTheValidEntriesOfTheNewest30_data()
    {
        // In stored, "$" stands for the temporary folder, and an entry starting with "#" is the
        // JSON literal after it, so "#3" is the number 3 and "#true" a boolean.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("a number among paths")
            << QStringList {"$/a", "#3", "$/folder/"} << QStringList {"$/a", "$/folder/"};
        // The pipe, the device, the socket, the relative "a", the empty string and the boolean are
        // dropped. The symbolic link to a file is kept.
        QTest::newRow("not files or folders") << QStringList {"$/pipe", "/dev/zero", "$/a", "$/socket", "a",
            "", "$/link-to-a", "#true"} << QStringList {"$/a", "$/link-to-a"};
        // 10,000 device paths are followed by f1 to f31. Only the newest 30, f2 to f31, are looked
        // at, so no device is examined and f1 falls outside the window.
        QStringList devicesThenFiles(10000, "/dev/zero");
        for (int i = 1; i <= 31; ++i)
            devicesThenFiles << QStringLiteral("$/f%1").arg(i);
        // mid(10001) skips the devices and f1, leaving f2 to f31.
        QTest::newRow("10,000 devices then 31 files") << devicesThenFiles << devicesThenFiles.mid(10001);
        // f1 to f31 are followed by a device. The newest 30 are f3 to f31 plus the device; the
        // device is dropped, leaving 29 files, which mid(10002) gives as f3 to f31.
        QTest::newRow("31 files then a device")
            << devicesThenFiles.mid(10000) + QStringList {"/dev/zero"} << devicesThenFiles.mid(10002);
    }

    void reloadKeepsTheValidEntriesOfTheNewest30()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("folder");
        // f1 to f31 all exist, so only the 30-entry window decides which of them are kept.
        for (int i = 1; i <= 31; ++i)
            QFile(dir.filePath(QStringLiteral("f%1").arg(i))).open(QIODevice::WriteOnly);
        QFile(dir.filePath("a")).open(QIODevice::WriteOnly);
        // On Unix, QFile::link makes a symbolic link.
        QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("link-to-a")));
        // mkfifo leaves a named pipe at "pipe".
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        // A bound Unix socket leaves a socket file at "socket" in the temporary folder.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(dir.filePath("socket"));
        // sun_path is a fixed-size array, so the path and its terminating zero must fit inside it.
        QVERIFY(size_t(socketPath.size()) < sizeof address.sun_path);
        qstrcpy(address.sun_path, socketPath.constData());
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        // Swaps "$" for the temporary folder's path.
        const auto resolve = [&dir](QString entry) { return entry.replace("$", dir.path()); };
        QJsonArray array;
        for (const QString &entry : stored) {
            // "#3" becomes "[3]" and is parsed, and its only element goes into the array, so the
            // array holds real JSON numbers and booleans rather than strings.
            if (entry.startsWith('#'))
                array
                    << QJsonDocument::fromJson(entry.mid(1).toUtf8().prepend('[').append(']')).array().at(0);
            else
                array << resolve(entry);
        }
        QStringList expected;
        for (const QString &entry : kept)
            expected << resolve(entry);
        // The store starts out holding the array, as if an earlier run had saved it.
        FakeDefaultsStore defaults({{ShelfService::defaultsKey, array}});
        FakeThumbnails thumbnails;

        ShelfService shelf(defaults, thumbnails);
        ::close(socket);

        QCOMPARE(shelfPaths(shelf), expected);
        QCOMPARE(storedPaths(defaults), expected);
    }

    // Removing by id takes out only that item and rewrites both urls() and the store. Clear leaves
    // an empty array stored rather than removing the key.
    void removeAndClear()
    {
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"a", "b", "c"}));

        shelf.remove(shelf.items().at(1).id);
        QCOMPARE(shelfPaths(shelf), (QStringList {"/shelf/a", "/shelf/c"}));
        QCOMPARE(paths(shelf.urls()), (QStringList {"/shelf/a", "/shelf/c"}));
        QCOMPARE(storedPaths(defaults), (QStringList {"/shelf/a", "/shelf/c"}));

        shelf.clear();
        QVERIFY(shelf.items().isEmpty());
        QCOMPARE(defaults.values().value(ShelfService::defaultsKey), QJsonValue(QJsonArray()));
    }

    // The first query starts a request and returns nothing; a second query while it is pending
    // does not ask again. Once finished, one thumbnailChanged is sent and the picture is served
    // with no new request.
    void thumbnailIsMadeOnceAndKeptWhileOnTheShelf()
    {
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"a.png"}));
        const QUrl url = shelf.items().first().url;
        QSignalSpy ready(&shelf, &ShelfService::thumbnailChanged);

        QVERIFY(!shelf.thumbnail(url));
        QVERIFY(!shelf.thumbnail(url));
        QCOMPARE(thumbnails.requests, QStringList {"/shelf/a.png"});
        // The size asked for at the starting ratio; the pixel-ratio test expects twice this, 88,
        // at ratio 2.
        QCOMPARE(thumbnails.lastPixels, 44);
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        thumbnails.finish("/shelf/a.png", picture);
        QCOMPARE(ready.size(), 1);
        QCOMPARE(shelf.thumbnail(url), std::optional<QImage>(picture));
        QCOMPARE(thumbnails.requests.size(), 1);

        // Removed and added again: a new picture is made.
        shelf.remove(shelf.items().first().id);
        shelf.add({url});
        QVERIFY(!shelf.thumbnail(url));
        QCOMPARE(thumbnails.requests.size(), 2);
    }

    // Pictures are made for the screen's pixels, and made again for a new ratio.
    void thumbnailsFollowThePixelRatio()
    {
        // Setting ratio 2 drops the picture already made, sends thumbnailChanged once, and the
        // next query asks again at the doubled size.
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"a.png"}));
        const QUrl url = shelf.items().first().url;
        shelf.thumbnail(url);
        thumbnails.finish("/shelf/a.png", QImage(44, 44, QImage::Format_ARGB32));
        QSignalSpy changed(&shelf, &ShelfService::thumbnailChanged);

        shelf.setPixelRatio(2);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!shelf.thumbnail(url));
        QCOMPARE(thumbnails.lastPixels, 88);
        QCOMPARE(thumbnails.requests.size(), 2);
    }

    // The cache holds a few megabytes: the picture shown longest ago goes
    // first and is made again when asked for.
    void thumbnailsStayWithinTheirBudget()
    {
        // Six 512×512 ARGB32 pictures at 4 bytes a pixel are 1 MiB each, 6 MiB in all. The last
        // one is still held, the first has been let go, and asking for it again makes exactly one
        // new request.
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        const QStringList names {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"};
        shelf.add(files(names));
        QImage big(512, 512, QImage::Format_ARGB32);
        big.fill(Qt::red);
        // Each item is asked for and finished in turn, so a.png is the one used longest ago.
        for (const ShelfItem &item : shelf.items()) {
            shelf.thumbnail(item.url);
            thumbnails.finish(item.url.toLocalFile(), big);
        }
        const qsizetype asked = thumbnails.requests.size();

        QVERIFY(shelf.thumbnail(shelf.items().last().url));
        QVERIFY(!shelf.thumbnail(shelf.items().first().url));
        QCOMPARE(thumbnails.requests.size(), asked + 1);
    }

    // An empty image counts as a made picture: it is returned as a value and not asked for again.
    void fileWithoutPictureKeepsItsEmptyThumbnail()
    {
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"notes.txt"}));
        const QUrl url = shelf.items().first().url;
        shelf.thumbnail(url);
        thumbnails.finish("/shelf/notes.txt", QImage());

        QCOMPARE(shelf.thumbnail(url), std::optional<QImage>(QImage()));
        QCOMPARE(thumbnails.requests.size(), 1);
    }

    // maxItems new files push old.png off the shelf, which drops its picture. Added back, it has
    // none and is asked for again.
    void thumbnailsOfFilesPushedOffTheShelfAreDropped()
    {
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"old.png"}));
        const QUrl old = shelf.items().first().url;
        shelf.thumbnail(old);
        thumbnails.finish("/shelf/old.png", QImage(4, 4, QImage::Format_RGB32));

        shelf.add(files(numbered(0, ShelfService::maxItems)));
        shelf.add({old});

        QVERIFY(!shelf.thumbnail(old));
        QCOMPARE(thumbnails.requests.size(), 2);
    }

    // A request that finishes after clear sends no signal, and its picture is not used when the
    // file is added again.
    void pictureArrivingAfterItsFileLeftIsNotKept()
    {
        FakeDefaultsStore defaults;
        FakeThumbnails thumbnails;
        ShelfService shelf(defaults, thumbnails);
        shelf.add(files({"a.png"}));
        const QUrl url = shelf.items().first().url;
        shelf.thumbnail(url);
        shelf.clear();
        QSignalSpy ready(&shelf, &ShelfService::thumbnailChanged);

        thumbnails.finish("/shelf/a.png", QImage(4, 4, QImage::Format_RGB32));

        QCOMPARE(ready.size(), 0);
        shelf.add({url});
        QVERIFY(!shelf.thumbnail(url));
    }
};

VANTO_TEST_GUILESS_MAIN(ShelfServiceTest)
#include "ShelfServiceTest.moc"
