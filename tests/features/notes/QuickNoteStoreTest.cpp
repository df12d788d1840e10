#include "features/notes/QuickNoteStore.h"
#include "fakes/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Files beside the note whose names start with the note's.
QStringList setAside(const QString &path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath())
        .entryList({info.fileName() + QStringLiteral(".unreadable-*")},
            QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool isPipe(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Lets a reader stuck opening a named pipe go on, should one be stuck there
// when the test ends: a writer joining releases it, and the pipe reads empty.
class PipeWatchdog {
public:
    explicit PipeWatchdog(QString path)
        : m_thread([this, path = QFile::encodeName(path)] {
              std::unique_lock lock(m_mutex);
              if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; }))
                  return;
              const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

}

class QuickNoteStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    FakeClock clock;

    QString path() const { return dir.filePath("Vanto/QuickNote.txt"); }

private Q_SLOTS:
    void init() { QDir(dir.filePath("Vanto")).removeRecursively(); }

    void typingSavesOnceAfterTheLastKeystroke()
    {
        QuickNoteStore store(path(), 0.6, clock);
        QCOMPARE(store.text(), QString());
        for (const char *text : {"h", "he", "hel", "hell", "hello"}) {
            store.setText(text);
            clock.advance(0.3);
            QCOMPARE(contents(path()), QByteArray("<missing>"));
        }
        clock.advance(0.29);
        QCOMPARE(contents(path()), QByteArray("<missing>"));
        clock.advance(0.02);
        QCOMPARE(contents(path()), QByteArray("hello"));
        QVERIFY(!store.isSavePending());

        QuickNoteStore reloaded(path(), 0.6, clock);
        QCOMPARE(reloaded.text(), QString("hello"));
    }

    void flushWritesAtOnceAndOnlyOnce()
    {
        QuickNoteStore store(path(), 0.6, clock);
        store.setText("draft");
        clock.advance(0.2);
        store.flushPendingSave();
        QCOMPARE(contents(path()), QByteArray("draft"));
        write(path(), "changed outside");
        clock.advance(1);
        QCOMPARE(contents(path()), QByteArray("changed outside"));
        store.flushPendingSave();
        QCOMPARE(contents(path()), QByteArray("changed outside"));
    }

    void theSameTextWritesNothingAndEmptyIsWritten()
    {
        QDir().mkpath(dir.filePath("Vanto"));
        write(path(), "note é");
        QuickNoteStore store(path(), 0.6, clock);
        QCOMPARE(store.text(), QString("note é"));
        QSignalSpy changed(&store, &QuickNoteStore::textChanged);
        store.setText("note é");
        QVERIFY(!store.isSavePending());
        QCOMPARE(changed.size(), 0);
        store.setText("");
        clock.advance(0.6);
        QCOMPARE(contents(path()), QByteArray(""));
        QVERIFY(QFile::exists(path()));
    }

    // Mend: a note file that cannot be read as UTF-8 (or at all) is kept
    // under another name instead of being replaced by what is typed next.
    // A named pipe is neither waited on (opening it for reading would hold
    // the app until something writes) nor replaced; nor is a file too large
    // to be a note.
    void anUnreadableNoteIsSetAsideNotOverwritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not UTF-8") << "text";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a named pipe") << "pipe";
        QTest::newRow("too large") << "large";
    }

    void anUnreadableNoteIsSetAsideNotOverwritten()
    {
        QFETCH(QString, kind);
        QDir().mkpath(dir.filePath("Vanto"));
        const QByteArray original = kind == "large" ? QByteArray(QuickNoteStore::maximumFileBytes + 1, 'a')
                                                    : QByteArray("caf\xe9 \xff\xfe");
        if (kind == "folder")
            QDir().mkpath(path() + "/inside");
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        else
            write(path(), original);
        std::optional<PipeWatchdog> watchdog;
        if (kind == "pipe")
            watchdog.emplace(path());
        QuickNoteStore store(path(), 0.6, clock);
        watchdog.reset();
        QCOMPARE(store.text(), QString());
        QVERIFY(!store.isSavePending());
        store.setText("x");
        clock.advance(0.6);
        QCOMPARE(contents(path()), QByteArray("x"));
        const QStringList aside = setAside(path());
        QCOMPARE(aside.size(), 1);
        const QString kept = dir.filePath("Vanto/" + aside.first());
        if (kind == "folder")
            QVERIFY(QDir(kept + "/inside").exists());
        else if (kind == "pipe")
            QVERIFY(isPipe(kept));
        else
            QVERIFY(contents(kept) == original);
    }

    // The note is private writing: its folders and the file are the user's
    // alone whatever the umask, also when an older file was readable by others.
    void theNoteIsReadableOnlyByTheUser()
    {
        const mode_t umask = ::umask(022);
        const QString note = dir.filePath("Vanto/deeper/QuickNote.txt");
        QuickNoteStore store(note, 0.6, clock);
        store.setText("private");
        store.flushPendingSave();
        QCOMPARE(modeOf(dir.filePath("Vanto")), mode_t(0700));
        QCOMPARE(modeOf(dir.filePath("Vanto/deeper")), mode_t(0700));
        QCOMPARE(modeOf(note), mode_t(0600));

        QVERIFY(QFile::setPermissions(note, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        store.setText("still private");
        store.flushPendingSave();
        ::umask(umask);
        QCOMPARE(contents(note), QByteArray("still private"));
        QCOMPARE(modeOf(note), mode_t(0600));
    }

    // A save that fails keeps the note in memory, and the next flush (quit)
    // tries again.
    void aFailedSaveIsTriedAgain()
    {
        write(dir.filePath("Vanto"), "a file where the folder should be");
        QuickNoteStore store(path(), 0.6, clock);
        store.setText("kept");
        clock.advance(0.6);
        QVERIFY(!QFile::exists(path()));
        QFile::remove(dir.filePath("Vanto"));
        store.flushPendingSave();
        QCOMPARE(contents(path()), QByteArray("kept"));
    }
};

VANTO_TEST_GUILESS_MAIN(QuickNoteStoreTest)
#include "QuickNoteStoreTest.moc"
