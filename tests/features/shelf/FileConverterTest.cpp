/*
 * Checks the file converter against real files in a fresh temporary folder: which conversions a
 * path is offered, how result names are picked, how pictures are halved, and that failures leave
 * no partial output. Each test builds a FileConverter from a libarchive zip writer and a
 * ConversionFiles object whose writable check and Downloads folder the test controls. It then
 * calls convertNow and reads the result straight away, or calls convert and waits for callbacks.
 * init runs before every test and replaces the temporary folder, so a folder listing at the end of
 * a test sees only that test's files.
 */
#include "features/shelf/FileConverter.h"
#include "ImageFixtures.h"
#include "fakes/PictureKinds.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"

#include <QDir>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Error = FileConverter::Error;

// Lets FileConversion values sit in QTest data columns and be read back with QFETCH in the
// data-driven tests.
Q_DECLARE_METATYPE(FileConversion)

namespace {

// The real files, with the writable check and the Downloads folder set by the test.
class ConversionFiles final : public ConversionFilesPort {
public:
    // A folder counts as writable unless its exact path string was added to readOnly, so tests can
    // force the Downloads fallback without changing real permissions.
    bool isWritableFolder(const QString &folder) const override { return !readOnly.contains(folder); }
    QString downloadsFolder() const override { return downloads; }
    // Moving is left to the real NoReplaceConversionFiles, so the name-collision tests run against
    // the actual move.
    Move moveWithoutReplacing(const QString &from, const QString &to) override
    {
        return real.moveWithoutReplacing(from, to);
    }

    NoReplaceConversionFiles real;
    QStringList readOnly;
    QString downloads;
};

// An archiver that writes two bytes to the output descriptor and then returns false when that
// write went through, so the converter sees a zip that failed after its output had begun.
class FailingArchiver final : public ArchiverPort {
public:
    bool zip(const QString &, int outputFd) override
    {
        // Some bytes made it before the failure.
        return ::write(outputFd, "PK", 2) < 0;
    }
};

// The whole file as bytes, or an empty array when the file cannot be opened.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// name -> "file", "folder" or "link:<target>", in archive order.
QStringList entries(const QString &zip)
{
    // Collects every entry name in the zip, writing a symbolic link as name -> target. It sorts
    // the list so comparisons do not depend on stored order, and an archive that cannot be opened
    // yields the single item unreadable.
    QStringList found;
    archive *reader = archive_read_new();
    archive_read_support_format_zip(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(zip).constData(), 10240) != ARCHIVE_OK) {
        archive_read_free(reader);
        return {"unreadable"};
    }
    archive_entry *entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
        const QString name = QString::fromUtf8(archive_entry_pathname(entry));
        if (archive_entry_filetype(entry) == AE_IFLNK)
            found << name + " -> " + QString::fromUtf8(archive_entry_symlink(entry));
        else
            found << name;
    }
    archive_read_free(reader);
    found.sort();
    return found;
}

}

class FileConverterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // emplace destroys the previous QTemporaryDir, which deletes its folder, before making a
        // new one.
        m_dir.emplace();
        // readOnly and downloads are reset because some tests change them and m_files outlives
        // each test.
        m_files.readOnly.clear();
        m_files.downloads = m_dir->filePath("Downloads");
        QDir().mkpath(m_files.downloads);
    }

    void availability_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("offered");
        const QStringList all {"Convert to PNG", "Convert to JPEG", "Resize to 50%", "Compress (ZIP)"};
        // A picture is not offered a conversion to its own format, whatever the case of its
        // extension: a PNG loses Convert to PNG and a JPEG loses Convert to JPEG.
        QTest::newRow("png") << "/a/Shot.png" << QStringList {all[1], all[2], all[3]};
        QTest::newRow("PNG") << "/a/Shot.PNG" << QStringList {all[1], all[2], all[3]};
        QTest::newRow("jpg") << "/a/a.jpg" << QStringList {all[0], all[2], all[3]};
        // Pictures in other formats get all four titles, in this fixed order.
        QTest::newRow("tiff") << "/a/scan.tiff" << all;
        QTest::newRow("webp") << "/a/photo.webp" << all;
        QTest::newRow("gif") << "/a/anim.gif" << all;
        // Without a plugin to read them, every picture conversion would fail.
        QTest::newRow("heic") << "/a/IMG_1.heic" << QStringList {all[3]};
        // A PDF, text, a folder path ending in a slash, a name with no extension and an unknown
        // extension are all offered only compression.
        QTest::newRow("pdf") << "/a/report.pdf" << QStringList {all[3]};
        QTest::newRow("text") << "/a/a.txt" << QStringList {all[3]};
        QTest::newRow("folder") << "/a/Project/" << QStringList {all[3]};
        QTest::newRow("no extension") << "/a/noext" << QStringList {all[3]};
        QTest::newRow("unknown extension") << "/a/a.xyz" << QStringList {all[3]};
    }

    void availability()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, offered);
        QStringList titles;
        // available takes a URL, so each path becomes a file URL first; titles are compared as an
        // ordered list.
        for (FileConversion conversion : FileConversions::available(QUrl::fromLocalFile(path)))
            titles << FileConversions::title(conversion);
        QCOMPARE(titles, offered);
    }

    void names_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<FileConversion>("conversion");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Candidate 1 is the plain name and candidate 2 puts a space and the number before the
        // extension: Shot.png converted to JPEG gives Shot.jpg, then Shot 2.jpg.
        QTest::newRow("jpeg") << "/a/Shot.png" << FileConversion::Jpeg << "Shot.jpg"
                              << "Shot 2.jpg";
        // Only the last extension is replaced, so a.b.jpg becomes a.b.png.
        QTest::newRow("png") << "/a/a.b.jpg" << FileConversion::Png << "a.b.png"
                             << "a.b 2.png";
        QTest::newRow("half") << "/a/scan.tif" << FileConversion::HalfSize << "scan (50%).tif"
                              << "scan (50%) 2.tif";
        // When the source is a GIF or has no extension, the halved result takes a .png extension.
        QTest::newRow("half of a format Qt cannot write")
            << "/a/anim.gif" << FileConversion::HalfSize << "anim (50%).png"
            << "anim (50%) 2.png";
        QTest::newRow("half without extension") << "/a/pic" << FileConversion::HalfSize << "pic (50%).png"
                                                << "pic (50%) 2.png";
        // A folder given with a trailing slash is named after its last component. A file keeps its
        // full name with .zip appended, and the counter goes before .zip, as in report.pdf 2.zip.
        QTest::newRow("zip folder") << "/a/Project/" << FileConversion::Zip << "Project.zip"
                                    << "Project 2.zip";
        QTest::newRow("zip file") << "/a/report.pdf" << FileConversion::Zip << "report.pdf.zip"
                                  << "report.pdf 2.zip";
    }

    void names()
    {
        QFETCH(QString, source);
        QFETCH(FileConversion, conversion);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const FileConverter::Target target = FileConverter::targetName(source, conversion);
        QCOMPARE(FileConverter::candidate(target, 1), first);
        QCOMPARE(FileConverter::candidate(target, 2), second);
    }

    void halfSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("half");
        QTest::newRow("photo") << QSize(4032, 3024) << QSize(2016, 1512);
        // Each side is halved rounding up: 7 by 3 gives 4 by 2, and a one-pixel side stays 1.
        QTest::newRow("odd rounds away from zero") << QSize(7, 3) << QSize(4, 2);
        QTest::newRow("portrait") << QSize(3, 7) << QSize(2, 4);
        QTest::newRow("3 by 1") << QSize(3, 1) << QSize(2, 1);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    }

    void halfSize()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, half);
        QCOMPARE(FileConverter::halfSize(size), half);
    }

    void secondResultGetsTheNextNameAndNothingIsReplaced()
    {
        const QString shot = m_dir->filePath("Shot.png");
        QVERIFY(ImageFixtures::wide(40, 20).save(shot));
        // Shot 2.jpg already holds another file, so the second conversion must skip that name. The
        // first result is Shot.jpg, the second Shot 3.jpg, and the existing file keeps its bytes.
        const QString taken = m_dir->filePath("Shot 2.jpg");
        QVERIFY(ImageFixtures::save(taken, "someone else's file"));
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome first = converter.convertNow(shot, FileConversion::Jpeg);
        const FileConverter::Outcome second = converter.convertNow(shot, FileConversion::Jpeg);

        QCOMPARE(first.path, m_dir->filePath("Shot.jpg"));
        QCOMPARE(second.path, m_dir->filePath("Shot 3.jpg"));
        QCOMPARE(contents(taken), QByteArray("someone else's file"));
        QCOMPARE(QImageReader(second.path).format(), QByteArray("jpeg"));
        QCOMPARE(QImage(second.path).size(), QSize(40, 20));
        // The result must carry read permission for other users.
        QVERIFY(QFileInfo(second.path).permissions().testFlag(QFileDevice::ReadOther));
        // Four files remain: Shot.png, Shot 2.jpg, Shot.jpg and Shot 3.jpg. Hidden is included so
        // a leftover temporary file would raise the count.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    void halfSizeIsUpright()
    {
        // Stored 70x30, red on the left; orientation 6 shows it turned right:
        // 30 wide, 70 high, red at the top.
        const QString photo = m_dir->filePath("Photo.jpeg");
        QVERIFY(
            ImageFixtures::save(photo, ImageFixtures::jpegWithOrientation(ImageFixtures::wide(70, 30), 6)));
        FileConverter converter(m_archiver, m_files);

        // The half-size result is read with auto-transform off. Its stored size of 15 by 35 shows
        // the rotation was applied to the pixels before halving 30 by 70, rather than left to the
        // orientation tag.
        const FileConverter::Outcome half = converter.convertNow(photo, FileConversion::HalfSize);
        const FileConverter::Outcome png = converter.convertNow(photo, FileConversion::Png);

        QCOMPARE(half.path, m_dir->filePath("Photo (50%).jpeg"));
        QImageReader reader(half.path);
        reader.setAutoTransform(false);
        const QImage halved = reader.read();
        QCOMPARE(halved.size(), QSize(15, 35));
        // Red, the stored left half, must sit at the top of the upright result and blue at the
        // bottom.
        QVERIFY(qRed(halved.pixel(7, 3)) > 200);
        QVERIFY(qBlue(halved.pixel(7, 31)) > 200);
        // The PNG conversion also comes out upright, at full size.
        QCOMPARE(QImage(png.path).size(), QSize(30, 70));
    }

    // Large palette pictures halved came out black.
    void halfSizeKeepsTheColoursOfEveryKindOfPicture_data() { PictureKinds::addRows(); }

    void halfSizeKeepsTheColoursOfEveryKindOfPicture()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QString, name);
        const QString path = m_dir->filePath(name);
        // 3000 by 2000 halves to 1500 by 1000, and the centre colour must still match the kind of
        // picture named by each PictureKinds row.
        QVERIFY(PictureKinds::picture(format, {3000, 2000}).save(path));
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome half = converter.convertNow(path, FileConversion::HalfSize);

        QVERIFY(!half.error);
        const QImage halved(half.path);
        QCOMPARE(halved.size(), QSize(1500, 1000));
        const QColor centre = PictureKinds::centreOf(halved);
        QVERIFY2(PictureKinds::isColourOf(centre, format), qPrintable(centre.name()));
    }

    void imagesOverQtsDefaultLimitConvert()
    {
        // 6000 by 6000 at four bytes per pixel decodes to 144 million bytes, which the test's name
        // places over Qt's default reading limit.
        QImage big(6000, 6000, QImage::Format_RGB32);
        big.fill(Qt::darkGreen);
        const QString path = m_dir->filePath("big.png");
        QVERIFY(big.save(path, "PNG", 0));
        // Frees the test's own pixels before the conversion runs.
        big = QImage();
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome jpeg = converter.convertNow(path, FileConversion::Jpeg);

        QVERIFY(!jpeg.error);
        // QImageReader::size reads only the header, so the large JPEG is not decoded again for the
        // check.
        QCOMPARE(QImageReader(jpeg.path).size(), QSize(6000, 6000));
    }

    void unreadableImagesLeaveNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileConversion>("conversion");
        QTest::newRow("text named png") << QByteArray("not a picture") << FileConversion::Jpeg;
        // A small valid PNG whose header claims 100000 by 100000, ten billion pixels. It must be
        // refused as unreadable, both for JPEG and for halving.
        QTest::newRow("bomb") << ImageFixtures::pngClaiming(100000, 100000) << FileConversion::Jpeg;
        QTest::newRow("bomb halved") << ImageFixtures::pngClaiming(100000, 100000)
                                     << FileConversion::HalfSize;
    }

    void unreadableImagesLeaveNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FileConversion, conversion);
        const QString path = m_dir->filePath("x.png");
        QVERIFY(ImageFixtures::save(path, bytes));
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome outcome = converter.convertNow(path, conversion);

        QCOMPARE(outcome.error, std::optional<Error>(Error::UnreadableImage));
        // Hidden files are listed too, so any output left behind would show up beside x.png.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"x.png"});
    }

    void pipeNamedLikeAPictureIsNotRead()
    {
        const QString pipe = m_dir->filePath("pipe.png");
        // A named pipe with no writer, which a blocking read would wait on; the conversion has to
        // return UnreadableImage instead.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        FileConverter converter(m_archiver, m_files);

        QCOMPARE(converter.convertNow(pipe, FileConversion::Jpeg).error,
            std::optional<Error>(Error::UnreadableImage));
    }

    void fullDiskLeavesNothingHalfWritten()
    {
        const QString shot = m_dir->filePath("Shot.jpg");
        // The colour changes from pixel to pixel so the PNG stays far larger than the 64 KiB limit
        // set below; a flat picture could compress under it.
        QImage noisy(800, 800, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y) {
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        }
        QVERIFY(noisy.save(shot));
        FileConverter converter(m_archiver, m_files);
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the file size limit raises SIGXFSZ, which ends the process by default;
        // ignoring it makes the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // 64 * 1024 = 65536 bytes is the largest file this process may write while the limit
        // holds.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);

        const FileConverter::Outcome outcome = converter.convertNow(shot, FileConversion::Png);

        // The limit and handler are restored before any check, since a failing QCOMPARE returns
        // from the test and would leave them in place for later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(outcome.error, std::optional<Error>(Error::WriteFailed));
        // Only the source remains, so the partly written PNG has been removed.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"Shot.jpg"});
    }

    void readOnlyFolderSendsTheResultToDownloads()
    {
        const QString shot = m_dir->filePath("Shot.png");
        QVERIFY(ImageFixtures::wide(10, 10).save(shot));
        // With the shot's folder marked read-only, the JPEG is written to downloads under the same
        // name.
        m_files.readOnly << m_dir->path();
        FileConverter converter(m_archiver, m_files);

        QCOMPARE(converter.convertNow(shot, FileConversion::Jpeg).path, m_files.downloads + "/Shot.jpg");
    }

    void zipHoldsTheFolderUnderItsName()
    {
        const QString project = m_dir->filePath("Project");
        QDir().mkpath(project + "/sub");
        QVERIFY(ImageFixtures::save(project + "/sub/a.txt", "hello"));
        // sub/loop points back up to Project, so following it would enter Project again; it must
        // be stored as a link.
        QVERIFY(QFile::link("..", project + "/sub/loop"));
        // The pipe is left out of the archive, as the expected list shows.
        QVERIFY(::mkfifo(QFile::encodeName(project + "/pipe").constData(), 0600) == 0);
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome outcome = converter.convertNow(project + '/', FileConversion::Zip);

        QCOMPARE(outcome.path, m_dir->filePath("Project.zip"));
        // Entries are nested under Project/ and sorted by the entries helper.
        QCOMPARE(entries(outcome.path),
            (QStringList {"Project/", "Project/sub/", "Project/sub/a.txt", "Project/sub/loop -> .."}));
    }

    void zipOfAFile()
    {
        QVERIFY(ImageFixtures::save(m_dir->filePath("a.txt"), "hello"));
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome outcome
            = converter.convertNow(m_dir->filePath("a.txt"), FileConversion::Zip);

        QCOMPARE(outcome.path, m_dir->filePath("a.txt.zip"));
        // A single file is stored at the archive root under its own name, with no folder entry.
        QCOMPARE(entries(outcome.path), QStringList {"a.txt"});
    }

    void zipOfAFolderHoldingItsOwnOutputSkipsIt()
    {
        // The folder's parent is read-only, so the archive goes to Downloads, inside the folder.
        const QString home = m_dir->filePath("home");
        // Downloads lies inside the folder being zipped and its parent is read-only, so the
        // archive is created inside what is being archived.
        m_files.downloads = home + "/Downloads";
        QDir().mkpath(m_files.downloads);
        QVERIFY(ImageFixtures::save(home + "/note.txt", "hello"));
        m_files.readOnly << m_dir->path();
        FileConverter converter(m_archiver, m_files);

        const FileConverter::Outcome outcome = converter.convertNow(home, FileConversion::Zip);

        QCOMPARE(outcome.path, m_files.downloads + "/home.zip");
        // home/Downloads/ is listed but home.zip inside it is not, so the archive does not contain
        // itself.
        QCOMPARE(entries(outcome.path), (QStringList {"home/", "home/Downloads/", "home/note.txt"}));
    }

    void failedZipLeavesNothingAndTouchesNoOtherFile()
    {
        QVERIFY(ImageFixtures::save(m_dir->filePath("a.txt"), "hello"));
        FailingArchiver failing;
        // The failing archiver is passed in place of m_archiver for this one converter.
        FileConverter converter(failing, m_files);

        const FileConverter::Outcome outcome
            = converter.convertNow(m_dir->filePath("a.txt"), FileConversion::Zip);

        QCOMPARE(outcome.error, std::optional<Error>(Error::ZipFailed));
        // QDir::Files skips the Downloads folder, so a.txt alone shows the partial archive was
        // deleted and nothing else was created.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"a.txt"});
    }

    void concurrentConversionsOfOneFileKeepBothResults()
    {
        const QString shot = m_dir->filePath("Shot.png");
        QVERIFY(ImageFixtures::wide(400, 300).save(shot));
        FileConverter converter(m_archiver, m_files);
        QStringList results;

        // Both conversions start before either finishes, so they compete for the same names; the
        // callbacks run with this test object as context.
        for (int i = 0; i < 2; ++i) {
            converter.convert(QUrl::fromLocalFile(shot), FileConversion::Jpeg, this,
                [&results](const FileConverter::Outcome &outcome) { results << outcome.path; });
        }

        // Waits up to ten seconds while processing events, which lets the asynchronous results be
        // delivered.
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
        // Sorting puts Shot 2.jpg first because a space sorts before a dot.
        results.sort();
        QCOMPARE(results, (QStringList {m_dir->filePath("Shot 2.jpg"), m_dir->filePath("Shot.jpg")}));
        // Each result must be a complete 400 by 300 picture, not one overwritten or cut short by
        // the other.
        QCOMPARE(QImage(results.at(0)).size(), QSize(400, 300));
        QCOMPARE(QImage(results.at(1)).size(), QSize(400, 300));
    }

private:
    // Holds the current test's temporary folder; the folder is deleted when init replaces it or
    // the test object is destroyed.
    std::optional<QTemporaryDir> m_dir;
    // Shared by every FileConverter the tests build; init resets its settings.
    ConversionFiles m_files;
    // The real libarchive zip writer, used by every test except the failing-zip one.
    LibarchiveZip m_archiver;
};

VANTO_TEST_GUILESS_MAIN(FileConverterTest)
#include "FileConverterTest.moc"
