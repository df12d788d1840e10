#include "features/notes/QuickNoteStore.h"
#include "fakes/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
        .entryList(
            {info.fileName() + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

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
    void anUnreadableNoteIsSetAsideNotOverwritten_data()
    {
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("not UTF-8") << false;
        QTest::newRow("a folder") << true;
    }

    void anUnreadableNoteIsSetAsideNotOverwritten()
    {
        QFETCH(bool, isFolder);
        QDir().mkpath(dir.filePath("Vanto"));
        const QByteArray latin1("caf\xe9 \xff\xfe");
        if (isFolder)
            QDir().mkpath(path() + "/inside");
        else
            write(path(), latin1);
        QuickNoteStore store(path(), 0.6, clock);
        QCOMPARE(store.text(), QString());
        QVERIFY(!store.isSavePending());
        store.setText("x");
        clock.advance(0.6);
        QCOMPARE(contents(path()), QByteArray("x"));
        const QStringList aside = setAside(path());
        QCOMPARE(aside.size(), 1);
        const QString kept = dir.filePath("Vanto/" + aside.first());
        if (isFolder)
            QVERIFY(QDir(kept + "/inside").exists());
        else
            QCOMPARE(contents(kept), latin1);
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
