/*
 * Tests InotifyScreenshotSource on a real Pictures folder with a Screenshots folder inside it,
 * both made in a fresh temporary folder for each test. Each test builds a source, spies on
 * filesAppeared, starts it and then creates, writes, renames or removes files and folders.
 * reportedUntilMarker then writes marker.png, waits until it is reported, and returns every other
 * path seen before clearing the spy, so each check begins empty. Together the tests cover
 * reporting only on close, a single report per file, what existed before start or was made while
 * stopped, folders that appear later, and the kinds of entries that are filtered out.
 */
#include "platform/linux/InotifyScreenshotSource.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Folder = ScreenshotSourcePort::Folder;
using Files = QList<ScreenshotSourcePort::File>;

namespace {

// Opening WriteOnly truncates the file, and the file closes when it leaves scope, which is when
// the source may report it. The default contents are not empty because empty files are never
// reported.
void write(const QString &path, const QByteArray &bytes = "picture")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}

// Real inotify on a temporary Pictures folder. A marker file written last
// closes every check: what came before it in the same or earlier batches is
// everything the source reported.
class InotifyScreenshotSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and data row, so each gets new Pictures and Screenshots
    // folders.
    void init()
    {
        m_dir.emplace();
        m_pictures = m_dir->filePath("Pictures");
        QDir().mkpath(m_pictures + "/Screenshots");
    }

    // A file that is flushed but still open must not be reported; after it closes it must be
    // reported exactly once, in the Screenshots folder.
    void fileIsReportedOnceComplete()
    {
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        QFile file(m_pictures + "/Screenshots/shot.png");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half");
        file.flush();

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});
        file.write(" and the rest");
        file.close();
        // The close event is handled asynchronously, so the check retries, and the exact list
        // rules out a second report.
        QTRY_COMPARE_WITH_TIMEOUT(
            reported(batches), QStringList {m_pictures + "/Screenshots/shot.png"}, 5000);
        QCOMPARE(folderOf(batches, "shot.png"), Folder::Screenshots);
    }

    // Some tools (ImageMagick's import) make the file empty, close it, then
    // open it again to write the picture.
    void fileMadeEmptyThenWrittenIsReportedOnce()
    {
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        // An empty file that is closed is not reported, so only the later write with contents
        // counts.
        write(m_pictures + "/Screenshot_1.png", {});
        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});

        write(m_pictures + "/Screenshot_1.png");
        // A second full rewrite must not add a second entry to the list.
        write(m_pictures + "/Screenshot_1.png", "written once more");

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {m_pictures + "/Screenshot_1.png"});
    }

    // The file is made outside the watched folders before start, so only the rename brings it in;
    // at the top level it belongs to Folder::Pictures.
    void fileMovedInIsReportedOnce()
    {
        write(m_dir->filePath("elsewhere.png"));
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();

        QVERIFY(QFile::rename(m_dir->filePath("elsewhere.png"), m_pictures + "/Screenshot 1.png"));

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {m_pictures + "/Screenshot 1.png"});
        QCOMPARE(folderOf(batches, "Screenshot 1.png"), Folder::Pictures);
    }

    // old.png existed before start, so editing it afterwards reports nothing.
    void filesFromBeforeTheStartAreNeverReported()
    {
        write(m_pictures + "/old.png");
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();

        write(m_pictures + "/old.png", "edited");

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});
    }

    // A file made between stop and the next start is not reported after the restart, and isRunning
    // is false while stopped.
    void filesMadeWhileStoppedAreNotReported()
    {
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        source.stop();
        QVERIFY(!source.isRunning());
        write(m_pictures + "/while-stopped.png");
        source.start();

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});
    }

    // The Screenshots folder is removed before start and made again afterwards; making the folder
    // reports nothing, but a file written in it is reported.
    void screenshotsFolderMadeLaterIsWatched()
    {
        QDir(m_pictures + "/Screenshots").removeRecursively();
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        QVERIFY(QDir().mkdir(m_pictures + "/Screenshots"));
        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});

        write(m_pictures + "/Screenshots/new.png");

        QTRY_COMPARE_WITH_TIMEOUT(reported(batches), QStringList {m_pictures + "/Screenshots/new.png"}, 5000);
    }

    // A Pictures folder missing at start (or removed later) is watched from
    // the moment it appears, with the Screenshots folder in it.
    void picturesFolderMadeLaterIsWatched_data()
    {
        // atStart is what exists under the temporary folder at start, where an empty value means
        // neither home nor Pictures exists; made is created after start; shot is the file written,
        // relative to Pictures.
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("shot");
        QTest::newRow("Pictures made later") << "home"
                                             << "home/Pictures"
                                             << "Screenshot 1.png";
        QTest::newRow("its parent too") << ""
                                        << "home/Pictures"
                                        << "Screenshot 1.png";
        QTest::newRow("with its Screenshots folder at once") << "home"
                                                             << "home/Pictures/Screenshots"
                                                             << "Screenshots/shot.png";
        QTest::newRow("removed and made again") << "home/Pictures"
                                                << "home/Pictures"
                                                << "Screenshot 1.png";
    }

    void picturesFolderMadeLaterIsWatched()
    {
        QFETCH(QString, atStart);
        QFETCH(QString, made);
        QFETCH(QString, shot);
        // Pictures moves under home, and the folder made by init is removed so that it plays no
        // part.
        m_pictures = m_dir->filePath("home/Pictures");
        QDir(m_dir->filePath("Pictures")).removeRecursively();
        if (!atStart.isEmpty())
            QVERIFY(QDir(m_dir->path()).mkpath(atStart));
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        // Only the "removed and made again" row has Pictures at start; qWait(0) lets the source
        // handle the removal before the folder is made again.
        if (QFileInfo::exists(m_pictures)) {
            QVERIFY(QDir(m_pictures).removeRecursively());
            QTest::qWait(0);
        }

        QVERIFY(QDir(m_dir->path()).mkpath(made));
        const QString shotPath = m_pictures + '/' + shot;
        // A folder that has just been made may not be watched yet, so a file written at once could
        // be missed; probing first makes the result depend only on the write below.
        QVERIFY(waitUntilWatched(QFileInfo(shotPath).path(), batches));
        write(shotPath);

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {shotPath});
    }

    // A symlink to a regular file, a named pipe, an empty file and a name that is not valid UTF-8
    // must all be left unreported.
    void onlyRegularFilesWithNamesWeCanHoldAreReported()
    {
        InotifyScreenshotSource source(m_pictures);
        QSignalSpy batches(&source, &ScreenshotSourcePort::filesAppeared);
        source.start();
        write(m_dir->filePath("target.png"));
        QVERIFY(QFile::link(m_dir->filePath("target.png"), m_pictures + "/link.png"));
        QVERIFY(::mkfifo(QFile::encodeName(m_pictures + "/pipe.png").constData(), 0600) == 0);
        write(m_pictures + "/empty.png", {});
        // QString cannot hold the byte 0xff, so the name is built as raw bytes and created with
        // POSIX open and write.
        const QByteArray notUtf8 = QFile::encodeName(m_pictures) + "/Screenshot \xff.png";
        const int fd = ::open(notUtf8.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "x", 1), 1);
        ::close(fd);

        QCOMPARE(reportedUntilMarker(source, batches), QStringList {});
    }

private:
    // Everything reported before a marker file written now shows up.
    QStringList reportedUntilMarker(InotifyScreenshotSource &, QSignalSpy &batches)
    {
        const QString marker = m_pictures + "/marker.png";
        write(marker);
        // On a timeout it returns a single entry that names the problem, so the caller's QCOMPARE
        // fails and shows it.
        if (!QTest::qWaitFor([&] { return reported(batches).contains(marker); }, 5000))
            return {"marker never reported"};
        QStringList files = reported(batches);
        files.removeAll(marker);
        QFile::remove(marker);
        // Clearing the spy leaves the next check with only the batches that come after this one.
        batches.clear();
        return files;
    }

    // A folder that has just appeared is watched once the source has seen it:
    // probe files written into it until one is reported.
    static bool waitUntilWatched(const QString &folder, QSignalSpy &batches)
    {
        // At most 100 probes waited on for 50 ms each, which is about 5 s in all; each probe has a
        // new name so a late report of an earlier probe is not mistaken for this one.
        for (int i = 0; i < 100; ++i) {
            const QString probe = folder + QStringLiteral("/Screenshot probe %1.png").arg(i);
            write(probe);
            const bool seen = QTest::qWaitFor([&] { return reported(batches).contains(probe); }, 50);
            QFile::remove(probe);
            if (seen) {
                // Dropping the reports gathered so far also drops the late reports of earlier
                // probes.
                batches.clear();
                return true;
            }
        }
        return false;
    }

    // Flattens every batch, in order; the first signal argument of each batch holds the list of
    // files.
    static QStringList reported(const QSignalSpy &batches)
    {
        QStringList paths;
        for (const QList<QVariant> &batch : batches) {
            for (const ScreenshotSourcePort::File &file : batch.at(0).value<Files>())
                paths << file.path;
        }
        return paths;
    }

    // Returns the folder of the first path that ends in "/name". When nothing matches it falls
    // back to Folder::Pictures, so a check for Pictures also needs the list compared before it.
    static Folder folderOf(const QSignalSpy &batches, const QString &name)
    {
        for (const QList<QVariant> &batch : batches) {
            for (const ScreenshotSourcePort::File &file : batch.at(0).value<Files>()) {
                if (file.path.endsWith('/' + name))
                    return file.folder;
            }
        }
        return Folder::Pictures;
    }

    // Optional so that init can replace the folder for each test.
    std::optional<QTemporaryDir> m_dir;
    QString m_pictures;
};

VANTO_TEST_GUILESS_MAIN(InotifyScreenshotSourceTest)
#include "InotifyScreenshotSourceTest.moc"
