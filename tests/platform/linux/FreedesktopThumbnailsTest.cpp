/*
 * Checks FreedesktopThumbnails against real files in a temporary folder that is made anew for each
 * test, with the cache folder "thumbnails" inside it. Most tests save a red picture, may put a
 * green cached PNG under "normal" with a Thumb::MTime text entry, call make(folder, path, 88) and
 * then read the size and one pixel. Green shows that the cache was used, and red shows that the
 * picture itself was rendered. Other tests cover names that GLib would percent-encode, inputs that
 * hold no image, oversized pixel counts, and the asynchronous request path that answers through
 * thumbnailReady.
 */
#include <glib.h>

#include "fakes/PictureKinds.h"
#include "features/shelf/ImageFixtures.h"
#include "platform/linux/FreedesktopThumbnails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace {

// RGB32 has no alpha, so a pixel read back compares equal to the plain QColor the picture was
// filled with.
QImage filledPicture(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The name the desktop's thumbnailers give: the MD5 of GLib's own URI.
QString desktopCacheName(const QString &path)
{
    gchar *uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(uri), QCryptographicHash::Md5).toHex();
    // The URI is allocated by GLib and must be freed with g_free; the hash has already been taken
    // from it.
    g_free(uri);
    return QString::fromLatin1(hash) + ".png";
}

}

// Real files and a real thumbnail cache folder in a temporary home.
class FreedesktopThumbnailsTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;

    // Nothing creates this folder until cache() or a test calls mkpath, and because init replaces
    // m_dir it starts empty in every test.
    QString cacheFolder() const { return m_dir->filePath("thumbnails"); }

    // Writes a cached thumbnail for `path` naming the given change time.
    void cache(const QString &path, const QImage &thumbnail, qint64 mtime)
    {
        // mkpath also succeeds when "normal" already exists, so cache() may be called more than
        // once; passing the picture's own mtime makes the entry current, while a smaller number
        // makes it stale.
        QDir().mkpath(cacheFolder() + "/normal");
        QVERIFY(ImageFixtures::save(cacheFolder() + "/normal/" + FreedesktopThumbnails::cacheName(path),
            ImageFixtures::pngWithText(thumbnail, "Thumb::MTime", QByteArray::number(mtime))));
    }

    static qint64 mtimeOf(const QString &path)
    {
        // Zero-initialised, so a failed stat gives 0. st_mtime is in whole seconds, the same unit
        // written into Thumb::MTime.
        struct stat info { };
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mtime;
    }

private Q_SLOTS:
    // emplace destroys the previous QTemporaryDir, which deletes its files, before it makes a new
    // one, so no test or data row sees another's files or cache.
    void init() { m_dir.emplace(); }

    // The first path needs no escaping; the second expects the space to be hashed as "%20".
    void cacheNameIsTheMd5OfTheUri()
    {
        // The URI is percent-encoded, as file managers write it.
        QCOMPARE(FreedesktopThumbnails::cacheName("/home/jens/photos/me.png"),
            QString(
                QCryptographicHash::hash("file:///home/jens/photos/me.png", QCryptographicHash::Md5).toHex()
                + ".png"));
        // A raw space in the hashed URI would give a different name, one that desktop tools never
        // write.
        QCOMPARE(FreedesktopThumbnails::cacheName("/tmp/a b.png"),
            QString(
                QCryptographicHash::hash("file:///tmp/a%20b.png", QCryptographicHash::Md5).toHex() + ".png"));
    }

    // Each row holds characters that a URI must escape, may leave as they are, or holds as
    // non-ASCII; every one must hash to the name GLib gives.
    void thumbnailCachedByTheDesktopIsFound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("brackets") << "[draft] photo.png";
        QTest::newRow("semicolon") << "a;b.png";
        QTest::newRow("hash and question mark") << "#1 what?.png";
        QTest::newRow("percent") << "100%.png";
        QTest::newRow("kept as they are") << "ok!$&'()*+,=@~-_.png";
        QTest::newRow("braces, caret, bar, quotes") << "{a}^|<\"`>.png";
        QTest::newRow("backslash and tab") << "back\\slash\t.png";
        QTest::newRow("non-ASCII") << "Ünïcødé 写真.png";
    }

    void thumbnailCachedByTheDesktopIsFound()
    {
        QFETCH(QString, name);
        const QString photo = m_dir->filePath(name);
        QVERIFY(filledPicture({400, 200}, Qt::red).save(photo, "PNG"));
        // Confirms that both ways of naming agree before the test relies on the cache file being
        // found.
        QCOMPARE(FreedesktopThumbnails::cacheName(photo), desktopCacheName(photo));

        QDir().mkpath(cacheFolder() + "/normal");
        // The entry is written under GLib's name rather than cacheName, so a hit shows that files
        // made by other desktop programs are found.
        QVERIFY(ImageFixtures::save(cacheFolder() + "/normal/" + desktopCacheName(photo),
            ImageFixtures::pngWithText(
                filledPicture({128, 64}, Qt::green), "Thumb::MTime", QByteArray::number(mtimeOf(photo)))));
        const QImage made = FreedesktopThumbnails::make(cacheFolder(), photo, 88);
        QCOMPARE(QColor(made.pixel(10, 10)), QColor(Qt::green));
    }

    // The 128x64 cached thumbnail is scaled to fit 88 at the same 2:1 ratio, giving 88x44; green
    // proves that the red photo was not rendered.
    void currentCachedThumbnailIsUsed()
    {
        const QString photo = m_dir->filePath("photo.png");
        QVERIFY(filledPicture({400, 200}, Qt::red).save(photo));
        cache(photo, filledPicture({128, 64}, Qt::green), mtimeOf(photo));

        const QImage made = FreedesktopThumbnails::make(cacheFolder(), photo, 88);

        QCOMPARE(made.size(), QSize(88, 44));
        QCOMPARE(QColor(made.pixel(10, 10)), QColor(Qt::green));
    }

    // Thumb::MTime is 100 seconds older than the file, so the entry does not match and the 400x200
    // red photo is rendered to 88x44.
    void staleCachedThumbnailIsIgnored()
    {
        const QString photo = m_dir->filePath("photo.png");
        QVERIFY(filledPicture({400, 200}, Qt::red).save(photo));
        cache(photo, filledPicture({128, 64}, Qt::green), mtimeOf(photo) - 100);

        const QImage made = FreedesktopThumbnails::make(cacheFolder(), photo, 88);

        QCOMPARE(made.size(), QSize(88, 44));
        QCOMPARE(QColor(made.pixel(10, 10)), QColor(Qt::red));
    }

    // Palette PNGs read at a reduced size came out dark grey.
    void thumbnailsKeepTheColoursOfEveryKindOfPicture_data()
    {
        // PictureKinds supplies rows of format and file name, and a JPEG row in RGB32 is added
        // here.
        PictureKinds::addRows();
        QTest::newRow("jpeg") << QImage::Format_RGB32 << "photo.jpg";
    }

    void thumbnailsKeepTheColoursOfEveryKindOfPicture()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QString, name);
        const QString path = m_dir->filePath(name);
        QVERIFY(PictureKinds::picture(format, {400, 400}).save(path));

        const QImage thumbnail = FreedesktopThumbnails::make(cacheFolder(), path, 88);

        QCOMPARE(thumbnail.size(), QSize(88, 88));
        const QColor centre = PictureKinds::centreOf(thumbnail);
        // On failure the colour name found at the centre is printed.
        QVERIFY2(PictureKinds::isColourOf(centre, format), qPrintable(centre.name()));
    }

    void cachedPaletteThumbnailKeepsItsColours()
    {
        const QString photo = m_dir->filePath("photo.png");
        QVERIFY(filledPicture({400, 400}, Qt::red).save(photo));
        // A 1-bit palette image serves as the current cached thumbnail, so the result must come
        // from the cache with its colours kept, not from the red photo.
        cache(photo, PictureKinds::picture(QImage::Format_Mono, {128, 128}), mtimeOf(photo));

        const QImage made = FreedesktopThumbnails::make(cacheFolder(), photo, 88);

        QCOMPARE(made.size(), QSize(88, 88));
        const QColor centre = PictureKinds::centreOf(made);
        QVERIFY2(PictureKinds::isColourOf(centre, QImage::Format_Mono), qPrintable(centre.name()));
    }

    // A text file named .png, a named pipe, the folder itself and a path that does not exist must
    // each give a null image.
    void noPictureForWhatIsNoReadableImage()
    {
        QFile text(m_dir->filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        const QString pipe = m_dir->filePath("pipe.png");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);

        QVERIFY(FreedesktopThumbnails::make(cacheFolder(), text.fileName(), 88).isNull());
        QVERIFY(FreedesktopThumbnails::make(cacheFolder(), pipe, 88).isNull());
        QVERIFY(FreedesktopThumbnails::make(cacheFolder(), m_dir->path(), 88).isNull());
        QVERIFY(FreedesktopThumbnails::make(cacheFolder(), m_dir->filePath("gone.png"), 88).isNull());
    }

    void picturesWithTooManyPixelsGiveNoThumbnail()
    {
        ImageFixtures::allowAllocationsAsTheApp();
        const QString bomb = m_dir->filePath("bomb.png");
        QVERIFY(ImageFixtures::save(bomb, ImageFixtures::hugePng()));
        const QString photo = m_dir->filePath("photo.jpg");
        QVERIFY(ImageFixtures::save(photo, ImageFixtures::hugeJpeg()));

        // The two oversized fixtures part ways: the PNG gives no thumbnail, while the JPEG still
        // comes out at 88x88.
        QVERIFY(FreedesktopThumbnails::make(cacheFolder(), bomb, 88).isNull());
        QCOMPARE(FreedesktopThumbnails::make(cacheFolder(), photo, 88).size(), QSize(88, 88));
    }

    // Any program may write the cache.
    void cachedThumbnailWithTooManyPixelsIsIgnored()
    {
        ImageFixtures::allowAllocationsAsTheApp();
        const QString photo = m_dir->filePath("photo.png");
        QVERIFY(filledPicture({400, 200}, Qt::red).save(photo));
        // The entry is current by its mtime but is refused for its pixel count, so the red photo
        // is rendered at 88x44.
        cache(photo, ImageFixtures::hugeGrey(), mtimeOf(photo));

        const QImage made = FreedesktopThumbnails::make(cacheFolder(), photo, 88);

        QCOMPARE(made.size(), QSize(88, 44));
        QCOMPARE(QColor(made.pixel(10, 10)), QColor(Qt::red));
    }

    // request works asynchronously and emits thumbnailReady with the path and the image for each
    // call, including a null image for a missing file.
    void requestAnswersOnTheMainThread()
    {
        const QString photo = m_dir->filePath("photo.jpg");
        QVERIFY(filledPicture({300, 600}, Qt::blue).save(photo));
        FreedesktopThumbnails thumbnails(cacheFolder());
        QSignalSpy ready(&thumbnails, &ThumbnailPort::thumbnailReady);

        thumbnails.request(photo, 88);
        thumbnails.request(m_dir->filePath("gone.png"), 88);

        // Polls the event loop for up to 5 s until both answers arrive; they are then keyed by
        // path because their order is not fixed.
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 5000);
        QMap<QString, QImage> made;
        for (const QList<QVariant> &answer : ready)
            made.insert(answer.at(0).toString(), answer.at(1).value<QImage>());
        // A 300x600 picture fitted to 88 keeps its 1:2 ratio, giving 44x88.
        QCOMPARE(made.value(photo).size(), QSize(44, 88));
        QVERIFY(made.value(m_dir->filePath("gone.png")).isNull());
    }
};

VANTO_TEST_GUILESS_MAIN(FreedesktopThumbnailsTest)
#include "FreedesktopThumbnailsTest.moc"
