#include "ChatDbFixture.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeContacts.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeMessageSender.h"
#include "features/messages/MessagesService.h"
#include "platform/linux/InotifyFolderWatch.h"
#include "shared/AppSettings.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// GCC 12 warns about the members a designated initializer leaves to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The real folder watch, counting the changes it reports.
class CountingWatch final : public FolderWatchPort {
public:
    bool watch(const QString &folder, std::function<void()> onChange) override
    {
        return m_inotify.watch(folder, [this, onChange = std::move(onChange)] {
            ++changes;
            onChange();
        });
    }
    void unwatch() override { m_inotify.unwatch(); }

    int changes = 0;

private:
    InotifyFolderWatch m_inotify;
};

// A VFS whose sync of a write-ahead log first runs `beforeSync`: the commit's
// frames are written (the folder saw them) but not yet visible to readers.
struct SlowSyncVfs {
    static constexpr const char *name = "vanto-slow-sync";
    static inline sqlite3_vfs vfs {};
    static inline sqlite3_vfs *real = nullptr;
    static inline sqlite3_io_methods logMethods {};
    static inline const sqlite3_io_methods *realLogMethods = nullptr;
    static inline std::function<void()> beforeSync;

    static void install()
    {
        if (real)
            return;
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = name;
        vfs.xOpen = open;
        sqlite3_vfs_register(&vfs, 0);
    }

    static int open(sqlite3_vfs *, sqlite3_filename path, sqlite3_file *file, int flags, int *outFlags)
    {
        const int result = real->xOpen(real, path, file, flags, outFlags);
        if (result == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && file->pMethods) {
            realLogMethods = file->pMethods;
            logMethods = *file->pMethods;
            logMethods.xSync = sync;
            file->pMethods = &logMethods;
        }
        return result;
    }

    static int sync(sqlite3_file *file, int flags)
    {
        if (beforeSync)
            beforeSync();
        return realLogMethods->xSync(file, flags);
    }
};

// The service over a home folder watched for real, in virtual time.
struct Watched {
    QTemporaryDir home;
    QString folder = home.filePath("Library/Messages");
    QString path = folder + "/chat.db";
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    CountingWatch watch;
    FakeContacts contacts;
    FakeMessageSender sender;
    MessagesService service {path, settings, clock, {watch, contacts, sender}};
    QStringList announced;

    Watched()
    {
        service.onNewMessage = [this](const IncomingMessage &message) { announced << message.text; };
    }

    // Lets the folder's events in while virtual time runs on by `step` a turn.
    bool eventually(const std::function<bool()> &done, double step = 0.5)
    {
        return QTest::qWaitFor(
            [&] {
                clock.advance(step);
                return done();
            },
            10000);
    }

    // A valid database with one old message, written elsewhere and closed.
    QString validCopy(const QString &name) const
    {
        const QString copy = home.filePath(name);
        ChatDbFixture db(copy);
        db.text("old", db.addHandle("ada@example.org"));
        return copy;
    }

    static bool overwrite(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    static QByteArray randomBytes(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        return bytes;
    }
};

enum class Breakage { AbsentFile, AbsentFolder, RenamedGarbage, RandomInPlace, TruncatedInPlace };

}

Q_DECLARE_METATYPE(Breakage)

class MessagesWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever state the database is in (missing, garbage, truncated), the
    // folder stays watched, and once a valid database is back its new
    // messages are read.
    void theWatchOutlastsABrokenDatabase_data()
    {
        QTest::addColumn<Breakage>("breakage");
        QTest::newRow("absent at start, copied in") << Breakage::AbsentFile;
        QTest::newRow("no folder at start, made and copied in") << Breakage::AbsentFolder;
        QTest::newRow("replaced by 100 kB of random bytes") << Breakage::RenamedGarbage;
        QTest::newRow("overwritten by random bytes") << Breakage::RandomInPlace;
        QTest::newRow("truncated to 8 KiB") << Breakage::TruncatedInPlace;
    }

    void theWatchOutlastsABrokenDatabase()
    {
        QFETCH(Breakage, breakage);
        Watched w;
        const QString valid = w.validCopy("valid.db");
        const bool absent = breakage == Breakage::AbsentFile || breakage == Breakage::AbsentFolder;
        if (breakage != Breakage::AbsentFolder)
            QVERIFY(QDir().mkpath(w.folder));
        if (!absent)
            QVERIFY(QFile::copy(valid, w.path));
        w.service.applySettings();
        QCOMPARE(w.service.access(),
            absent ? MessagesService::Access::Unavailable : MessagesService::Access::Granted);

        switch (breakage) {
        case Breakage::AbsentFile:
            QVERIFY(QFile::copy(valid, w.path));
            break;
        case Breakage::AbsentFolder:
            QVERIFY(QDir().mkpath(w.folder));
            QVERIFY(QFile::copy(valid, w.path));
            break;
        case Breakage::RenamedGarbage: {
            const QString garbage = w.folder + "/garbage";
            QVERIFY(Watched::overwrite(garbage, Watched::randomBytes(100 * 1024)));
            QVERIFY(
                ::rename(QFile::encodeName(garbage).constData(), QFile::encodeName(w.path).constData()) == 0);
            QVERIFY(w.eventually(
                [&] { return w.service.access() == MessagesService::Access::NeedsFullDiskAccess; }));
            QFile source(valid);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QVERIFY(Watched::overwrite(w.path, source.readAll()));
            break;
        }
        case Breakage::RandomInPlace:
        case Breakage::TruncatedInPlace: {
            if (breakage == Breakage::RandomInPlace)
                QVERIFY(Watched::overwrite(w.path, Watched::randomBytes(100 * 1024)));
            else
                QVERIFY(QFile::resize(w.path, 8192));
            const int seen = w.watch.changes;
            QVERIFY(w.eventually([&] { return w.watch.changes > seen; }));
            QFile source(valid);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QVERIFY(Watched::overwrite(w.path, source.readAll()));
            break;
        }
        }
        QVERIFY(w.eventually([&] { return w.service.access() == MessagesService::Access::Granted; }));

        ChatDbFixture db(w.path);
        db.text("back again", db.addHandle("bob@example.org"));
        QVERIFY(w.eventually([&] { return w.announced == QStringList {"back again"}; }));
    }

    // A commit becomes visible only when its log is synced, after the last
    // write the folder saw: the writer closing, or the burst settling, reads
    // it.
    void aCommitVisibleAfterItsLastWriteIsRead_data()
    {
        QTest::addColumn<bool>("writerCloses");
        QTest::newRow("the writer closes") << true;
        QTest::newRow("the writer stays open") << false;
    }

    void aCommitVisibleAfterItsLastWriteIsRead()
    {
        QFETCH(bool, writerCloses);
        SlowSyncVfs::install();
        Watched w;
        auto db = std::make_unique<ChatDbFixture>(w.path, SlowSyncVfs::name);
        // Its own closing makes no change but the close: no checkpoint.
        sqlite3_db_config(db->db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const qint64 ada = db->addHandle("ada@example.org");
        w.service.applySettings();
        QCOMPARE(w.service.access(), MessagesService::Access::Granted);
        w.clock.advance(MessagesService::folderSettle);

        bool readBeforeVisible = false;
        SlowSyncVfs::beforeSync = [&] {
            const int seen = w.watch.changes;
            readBeforeVisible = QTest::qWaitFor([&] { return w.watch.changes > seen; }, 10000);
            w.clock.advance(MessagesService::folderLatency);
        };
        db->text("slow", ada);
        SlowSyncVfs::beforeSync = nullptr;
        QVERIFY(readBeforeVisible);
        QVERIFY(w.announced.isEmpty());

        if (writerCloses) {
            db.reset();
            QTRY_COMPARE_WITH_TIMEOUT(w.announced, QStringList {"slow"}, 10000);
        } else {
            w.clock.advance(MessagesService::folderSettle);
            QCOMPARE(w.announced, QStringList {"slow"});
        }
    }
};

VANTO_TEST_GUILESS_MAIN(MessagesWatchTest)
#include "MessagesWatchTest.moc"
