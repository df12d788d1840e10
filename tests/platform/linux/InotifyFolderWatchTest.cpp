#include "platform/linux/InotifyFolderWatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class InotifyFolderWatchTest : public QObject {
    Q_OBJECT

    static void append(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(bytes);
    }

private Q_SLOTS:
    // A file written in place, one created and one removed each count.
    void reportsChangesInsideTheFolder()
    {
        QTemporaryDir dir;
        append(dir.filePath("chat.db-wal"), "x");
        InotifyFolderWatch watch;
        int changes = 0;
        QVERIFY(watch.watch(dir.path(), [&changes] { ++changes; }));
        QTest::qWait(0);
        QCOMPARE(changes, 0);

        append(dir.filePath("chat.db-wal"), "more");
        QTRY_VERIFY_WITH_TIMEOUT(changes > 0, 5000);
        const int afterWrite = changes;
        append(dir.filePath("new"), "y");
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterWrite, 5000);
        const int afterCreate = changes;
        QVERIFY(QFile::remove(dir.filePath("new")));
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterCreate, 5000);

        // A writer's closing counts on its own.
        QFile writer(dir.filePath("chat.db-wal"));
        QVERIFY(writer.open(QIODevice::Append));
        writer.write("last");
        writer.flush();
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterCreate + 1, 5000);
        const int afterWrite2 = changes;
        writer.close();
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterWrite2, 5000);
    }

    // A folder that does not exist yet, nor its parent, is waited for; once
    // made, what happens inside it counts.
    void aMissingFolderIsWaitedFor()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Library/Messages");
        InotifyFolderWatch watch;
        int changes = 0;
        QVERIFY(watch.watch(folder, [&changes] { ++changes; }));
        append(dir.filePath("unrelated"), "x");
        QVERIFY(QDir().mkpath(folder));
        QTRY_VERIFY_WITH_TIMEOUT(changes > 0, 5000);
        const int afterMade = changes;
        append(folder + "/chat.db", "x");
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterMade, 5000);
    }

    void stopsWhenUnwatched()
    {
        QTemporaryDir dir;
        InotifyFolderWatch watch;
        int changes = 0;
        QVERIFY(watch.watch(dir.path(), [&changes] { ++changes; }));
        watch.unwatch();
        append(dir.filePath("file"), "x");
        // Events arrive in order: once the next watch sees its own, none came for the first.
        bool seen = false;
        QVERIFY(watch.watch(dir.path(), [&seen] { seen = true; }));
        append(dir.filePath("other"), "y");
        QTRY_VERIFY_WITH_TIMEOUT(seen, 5000);
        QCOMPARE(changes, 0);
    }

    // The folder going counts, and the watch waits for it to come back.
    void reportsTheFolderGoingAndComingBack()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath("Messages");
        QVERIFY(QDir().mkpath(folder));
        InotifyFolderWatch watch;
        int changes = 0;
        QVERIFY(watch.watch(folder, [&changes] { ++changes; }));
        QVERIFY(QDir(folder).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(changes > 0, 5000);
        const int afterGone = changes;
        QVERIFY(QDir().mkpath(folder));
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterGone, 5000);
        const int afterBack = changes;
        append(folder + "/chat.db", "x");
        QTRY_VERIFY_WITH_TIMEOUT(changes > afterBack, 5000);
    }
};

VANTO_TEST_GUILESS_MAIN(InotifyFolderWatchTest)
#include "InotifyFolderWatchTest.moc"
