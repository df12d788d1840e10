/*
 * Checks the artwork loader against local files, a loopback HTTPS fixture and a FUSE mount whose
 * opens hang, running each load through the event loop until its callback answers. initTestCase
 * writes the fixture files once into the fixture's folder, including a FIFO and a symlink to it,
 * and starts the server. init then gives each test a fresh loader that accepts the fixture's
 * certificate and ends a transfer after 1.5 s. The load helper turns the callback API into a
 * waiting call that returns the delivered image, while decodesStarted and the fixture's served
 * counts show how much work the loader did.
 */
#include "platform/linux/ArtworkLoader.h"
#include "fakes/PictureKinds.h"
#include "features/shelf/ImageFixtures.h"
#include "peers/HttpsFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// A single-colour picture, so any pixel of a scaled result can be checked against that one colour.
QImage filled(const QSize &size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

}

// Local files, a loopback HTTPS server with a certificate made for this run,
// and a FUSE folder whose files never open.
class ArtworkLoaderTest : public QObject {
    Q_OBJECT

    HttpsFixture https;
    // Root URL of the HTTPS fixture, read after the server has started; test rows add paths to it.
    QString base;
    // Replaced by init before each test, so decode counts and cached results never carry over
    // between tests.
    std::unique_ptr<ArtworkLoader> loader;

    std::optional<QImage> load(const QUrl &url)
    {
        std::optional<QImage> result;
        loader->load(url, [&](QImage image) { result = image; });
        // QTRY_VERIFY returns from the function it sits in on failure, which must return void, so
        // it runs in a lambda called at once; after a 20 s timeout the empty optional is returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000); }();
        return result;
    }

    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile file(https.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QUrl fileUrl(const QString &name) const { return QUrl::fromLocalFile(https.filePath(name)); }

    // How often the fixture logged a line such as "GET /cover.png" or "aborted /slow?superseded".
    int served(const QString &line) { return https.served(line); }

private Q_SLOTS:
    void initTestCase()
    {
        // A 2:1 picture that loadsImagesScaledDown expects back at maxSide by maxSide/2, so
        // scaling must keep the ratio.
        QVERIFY(filled({2000, 1000}, Qt::green).save(https.filePath("cover.png")));
        writeFile("text.png", "not an image");
        // One byte over maxBytes, so the size cap is what rejects it.
        writeFile("huge.png", QByteArray(ArtworkLoader::maxBytes + 1, 'x'));
        ImageFixtures::allowAllocationsAsTheApp();
        writeFile("bomb.png", ImageFixtures::hugePng());
        writeFile("photo.jpg", ImageFixtures::hugeJpeg());
        // Opening a FIFO for reading blocks while it has no writer; the "pipe" and "link to a
        // pipe" rows still expect a null image.
        QVERIFY(mkfifo(QFile::encodeName(https.filePath("pipe.png")).constData(), 0600) == 0);
        QVERIFY(QFile::link(https.filePath("pipe.png"), https.filePath("link.png")));
        QVERIFY(https.start());
        base = https.base();
    }

    void init()
    {
        loader = std::make_unique<ArtworkLoader>();
        loader->addCaCertificates(https.certificate());
        // 1.5 s keeps the stalling download rows well inside the 20 s that load waits.
        loader->setTransferTimeout(std::chrono::milliseconds(1500));
    }

    void loadsImagesScaledDown()
    {
        for (const QUrl &url : {fileUrl("cover.png"), QUrl(base + "/cover.png")}) {
            const QImage image = *load(url);
            // 2000 by 1000 scaled to maxSide wide is maxSide/2 high; if maxSide were 512, that
            // would be 512 by 256.
            QCOMPARE(image.size(), QSize(ArtworkLoader::maxSide, ArtworkLoader::maxSide / 2));
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
        }
        // This JPEG is accepted and comes back maxSide square, while bomb.png is rejected in the
        // rows below.
        QCOMPARE(load(fileUrl("photo.jpg"))->size(), QSize(ArtworkLoader::maxSide, ArtworkLoader::maxSide));
    }

    void coversKeepTheirColoursOfEveryKindOfPicture_data() { PictureKinds::addRows(); }

    void coversKeepTheirColoursOfEveryKindOfPicture()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QString, name);
        // Twice maxSide on each side, so the loader halves it and the centre colour checked comes
        // from scaled pixels of that format.
        const QSize big(ArtworkLoader::maxSide * 2, ArtworkLoader::maxSide * 2);
        QVERIFY(PictureKinds::picture(format, big).save(https.filePath(name)));

        const QImage image = *load(fileUrl(name));

        QCOMPARE(image.size(), QSize(ArtworkLoader::maxSide, ArtworkLoader::maxSide));
        const QColor centre = PictureKinds::centreOf(image);
        // On failure the colour that came back is printed by name.
        QVERIFY2(PictureKinds::isColourOf(centre, format), qPrintable(centre.name()));
    }

    void everythingElseGivesNoImage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file that is no image") << "file:text.png";
        QTest::newRow("file over the cap") << "file:huge.png";
        QTest::newRow("file with too many pixels") << "file:bomb.png";
        QTest::newRow("download with too many pixels") << "https:/bomb.png";
        QTest::newRow("missing file") << "file:missing.png";
        QTest::newRow("folder") << "file:";
        QTest::newRow("pipe") << "file:pipe.png";
        QTest::newRow("link to a pipe") << "file:link.png";
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("download that is no image") << "https:/text.png";
        QTest::newRow("not found") << "https:/missing.png";
        QTest::newRow("endless download") << "https:/big";
        QTest::newRow("server never answers") << "https:/never";
        QTest::newRow("server trickles for ever") << "https:/slow";
        QTest::newRow("plain http") << "http://127.0.0.1:9/cover.png";
        QTest::newRow("other scheme") << "data:image/png;base64,AAAA";
    }

    void everythingElseGivesNoImage()
    {
        QFETCH(QString, url);
        QUrl target(url);
        // "file:X" becomes X in the fixture folder, and "file:" alone is the folder itself.
        // "https:/X" becomes base + "/X", since mid(6) keeps the slash.
        if (url.startsWith("file:"))
            target = fileUrl(url.mid(5));
        else if (url.startsWith("/dev"))
            target = QUrl::fromLocalFile(url);
        else if (url.startsWith("https:/"))
            target = QUrl(base + url.mid(6));
        // A failure must still call back with a null image; a load that never answers fails load's
        // wait instead.
        QVERIFY(load(target)->isNull());
    }

    void untrustedCertificateGivesNoImage()
    {
        // This loader was never given the fixture's certificate, so the HTTPS download is refused.
        loader = std::make_unique<ArtworkLoader>();
        QVERIFY(load(QUrl(base + "/cover.png"))->isNull());
    }

    // Many loads in one turn of the event loop: only the newest is read and
    // decoded, and only its caller hears back.
    void rapidLoadsDecodeOnlyTheNewest()
    {
        QStringList answered;
        for (int i = 0; i < 20; ++i) {
            const QString name = QString("rapid%1.png").arg(i);
            QVERIFY(filled({64, 64}, i == 19 ? Qt::blue : Qt::red).save(https.filePath(name)));
            // name is captured by value because the loop variable is gone before any callback
            // runs.
            loader->load(fileUrl(name), [&answered, name](QImage) { answered << name; });
        }
        QTRY_COMPARE(answered, QStringList {"rapid19.png"});
        // One decode across twenty loads shows that the superseded files were never decoded.
        QCOMPARE(loader->decodesStarted(), 1);
    }

    void cancelledLoadNeverAnswers()
    {
        bool cancelledAnswered = false;
        // The cancelled load must never call back. A single decode in total is the text.png one,
        // so cover.png was never decoded.
        loader->load(fileUrl("cover.png"), [&](QImage) { cancelledAnswered = true; });
        loader->cancel();
        QVERIFY(load(fileUrl("text.png"))->isNull());
        QVERIFY(!cancelledAnswered);
        QCOMPARE(loader->decodesStarted(), 1);
    }

    void supersededDownloadIsAborted()
    {
        // 60 s, so only the superseding load, not the timeout, can end the slow download.
        loader->setTransferTimeout(std::chrono::seconds(60));
        bool slowAnswered = false;
        loader->load(QUrl(base + "/slow?superseded"), [&](QImage) { slowAnswered = true; });
        // What the server sees shows when its thread runs (a closed connection
        // only at its next write), which on a loaded machine can take over 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(served("GET /slow?superseded"), 1, 20000);
        // Loading another address is what supersedes the slow download.
        QCOMPARE(load(QUrl(base + "/cover.png"))->pixelColor(0, 0), QColor(Qt::green));
        QTRY_COMPARE_WITH_TIMEOUT(served("aborted /slow?superseded"), 1, 20000);
        QVERIFY(!slowAnswered);
    }

    void theLastAddressIsCached()
    {
        QVERIFY(filled({32, 32}, Qt::red).save(https.filePath("same.png")));
        const QImage first = *load(fileUrl("same.png"));
        const QImage again = *load(fileUrl("same.png"));
        // An equal cacheKey means the same image data came back, with no second decode.
        QCOMPARE(again.cacheKey(), first.cacheKey());
        QCOMPARE(loader->decodesStarted(), 1);

        // A player that rewrites its cover file under the same name gets the new picture.
        QVERIFY(filled({33, 33}, Qt::yellow).save(https.filePath("same.png")));
        // Same name with new contents must decode again, which takes decodesStarted to 2.
        QCOMPARE(load(fileUrl("same.png"))->pixelColor(0, 0), QColor(Qt::yellow));
        QCOMPARE(loader->decodesStarted(), 2);

        const int requestsBefore = served("GET /cover.png");
        const QImage downloaded = *load(QUrl(base + "/cover.png"));
        QCOMPARE(load(QUrl(base + "/cover.png"))->cacheKey(), downloaded.cacheKey());
        // Two loads cost one more GET, so the second came from the cache.
        QCOMPARE(served("GET /cover.png"), requestsBefore + 1);
    }

    // A cover on a mount that hangs holds one artwork thread at a time, never a
    // thread of Qt's global pool, the event loop, or the loader's end.
    void hungMountCostsOnlyArtworkThreads()
    {
        QTemporaryDir mount;
        QProcess fuse;
        fuse.start(
            "/usr/bin/python3", {qEnvironmentVariable("VANTO_TEST_PEERS") + "/hung_mount.py", mount.path()});
        // The peer prints "ready" once mounted; otherwise the peer is killed and the test is
        // skipped.
        if (!fuse.waitForReadyRead(10000) || !fuse.readLine().startsWith("ready")) {
            fuse.kill();
            fuse.waitForFinished();
            QSKIP("FUSE cannot mount here");
        }
        // Ending the fixture fails the opens it holds, so the held threads return.
        const auto unmount = qScopeGuard([&] {
            fuse.kill();
            fuse.waitForFinished();
            QProcess::execute("fusermount3", {"-u", "-z", mount.path()});
        });
        QString opens;
        // readAllStandardOutput drains the pipe, so output is added up in opens and every "open "
        // seen so far is counted.
        const auto held = [&] {
            opens += QString::fromUtf8(fuse.readAllStandardOutput());
            return opens.count("open ");
        };
        const auto hung
            = [&](int i) { return QUrl::fromLocalFile(mount.filePath(QString("cover%1.png").arg(i))); };
        const auto ignore = [](QImage) {};

        loader->load(hung(0), ignore);
        // The first hung open now holds one artwork thread.
        QTRY_COMPARE(held(), 1);
        // A local file still loads while that thread is stuck.
        QCOMPARE(load(fileUrl("cover.png"))->pixelColor(0, 0), QColor(Qt::green));
        const int globalThreads = QThreadPool::globalInstance()->maxThreadCount();
        // More hung loads than the global pool has threads; if they took global threads, the task
        // below could not run.
        for (int i = 1; i <= globalThreads + 2; ++i) {
            loader->load(hung(i), ignore);
            QCoreApplication::processEvents();
        }
        QFuture<int> global = QtConcurrent::run([] { return 42; });
        QTRY_VERIFY(global.isFinished());
        // Opens stop at threadCount, the loader's own thread limit.
        QTRY_COMPARE(held(), ArtworkLoader::threadCount);
        // Destroying the loader must return even while its threads are blocked; the scope guard
        // unmounts afterwards.
        loader.reset();
    }
};

VANTO_TEST_GUILESS_MAIN(ArtworkLoaderTest)
#include "ArtworkLoaderTest.moc"
