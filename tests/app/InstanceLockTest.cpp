/*
 * Tests the instance lock in two ways. The first is that while one InstanceLock holds a path a
 * second one cannot acquire it, and a new one can once both are destroyed. The second is where
 * standardPath() puts the lock file: directly in XDG_RUNTIME_DIR when that is set, and otherwise
 * in a per-user folder under TMPDIR. That folder is used only if it is a real directory owned by
 * the effective user with mode 0700; anything else there brings a warning and a folder under
 * XDG_CACHE_HOME instead. The data-driven test plants each kind of squatter at the per-user path
 * before asking.
 */
#include "app/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// What squat() leaves at the per-user temp path before standardPath() runs; None leaves nothing
// there.
enum class Squatter { None, OwnPrivateFolder, OpenToOthers, OtherUsers, Link, File };
}

// Registered so QTest::addColumn and QFETCH can carry a Squatter as a data column.
Q_DECLARE_METATYPE(Squatter)

class InstanceLockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyOneHolderAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("app.lock");
        {
            InstanceLock first(path);
            QVERIFY(first.acquire());
            InstanceLock second(path);
            // The second lock fails while the first is still alive in the same scope.
            QVERIFY(!second.acquire());
        }
        // Both locks are destroyed at the end of the block, so success here shows that destroying
        // the holder releases the path.
        InstanceLock afterwards(path);
        QVERIFY(afterwards.acquire());
    }

    void livesInTheRuntimeFolder()
    {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QCOMPARE(InstanceLock::standardPath(), runtime.filePath("dev.vanto.Vanto.lock"));
    }

    // Without a runtime folder the lock goes into a temp folder of the user's
    // own, never one another user could have made or may write to.
    void withoutARuntimeFolderOnlyAFolderOfTheUsersOwnHoldsIt_data()
    {
        QTest::addColumn<Squatter>("squatter");
        QTest::addColumn<bool>("refused");
        QTest::newRow("nothing there yet") << Squatter::None << false;
        QTest::newRow("made before by this user") << Squatter::OwnPrivateFolder << false;
        QTest::newRow("open to others") << Squatter::OpenToOthers << true;
        QTest::newRow("another user's folder") << Squatter::OtherUsers << true;
        QTest::newRow("a link to a folder") << Squatter::Link << true;
        QTest::newRow("a file") << Squatter::File << true;
    }

    void withoutARuntimeFolderOnlyAFolderOfTheUsersOwnHoldsIt()
    {
        QFETCH(Squatter, squatter);
        QFETCH(bool, refused);
        // An effective uid of 0 is root, the only user whose chown in squat() can hand the folder
        // to a uid other than its own.
        if (squatter == Squatter::OtherUsers && ::geteuid() != 0)
            QSKIP("needs root to make a folder another user owns");
        QTemporaryDir tmp, cache;
        // Unset so standardPath() has no runtime folder and must fall back to TMPDIR.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        // For example, euid 1000 gives "<tmp>/dev.vanto.Vanto-1000", the path standardPath() is
        // expected to choose when it is acceptable.
        const QString own = tmp.filePath("dev.vanto.Vanto-" + QString::number(::geteuid()));
        squat(squatter, own, tmp);

        // Registered before the call that should warn; QTest fails a test whose ignored message
        // never arrives.
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a folder of this user's alone"));
        const QString path = InstanceLock::standardPath();

        const QString folder = refused ? cache.filePath("dev.vanto.Vanto") : own;
        QCOMPARE(path, folder + "/dev.vanto.Vanto.lock");
        // lstat rather than stat, so a symlink here would be seen as a link and fail S_ISDIR
        // instead of being followed.
        struct stat info { };
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        // The mode is checked only for the accepted per-user folder, not for the cache fallback.
        if (!refused)
            QCOMPARE(info.st_mode & 0777, 0700u);
        InstanceLock lock(path);
        QVERIFY(lock.acquire());
    }

private:
    static void squat(Squatter squatter, const QString &own, const QTemporaryDir &tmp)
    {
        const QByteArray native = QFile::encodeName(own);
        switch (squatter) {
        case Squatter::None:
            break;
        case Squatter::OwnPrivateFolder:
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            break;
        case Squatter::OpenToOthers:
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            // mkdir's mode is reduced by the umask, so chmod is needed to make the folder really
            // open to all.
            QCOMPARE(::chmod(native.constData(), 0777), 0);
            break;
        case Squatter::OtherUsers:
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            // Gives the folder to uid and gid 65534, which differ from root's 0, the only user
            // this row runs as.
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
            break;
        case Squatter::Link:
            QVERIFY(QDir(tmp.path()).mkdir("elsewhere"));
            // The link points at a real directory, so only being a link can make standardPath()
            // refuse it.
            QVERIFY(QFile::link(tmp.filePath("elsewhere"), own));
            break;
        case Squatter::File:
            // Opening write-only creates an empty regular file at the path.
            QFile file(own);
            QVERIFY(file.open(QIODevice::WriteOnly));
            break;
        }
    }
};

VANTO_TEST_GUILESS_MAIN(InstanceLockTest)
#include "InstanceLockTest.moc"
