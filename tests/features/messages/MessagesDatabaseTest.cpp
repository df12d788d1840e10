/*
 * Tests MessagesDatabase against chat.db files built with ChatDbFixture. The opened and failure
 * helpers unwrap the variant that MessagesDatabase::open returns, so a test can ask either for a
 * database or for the kind of failure. The tests cover reading the text out of an archived body
 * blob and how open classifies missing, unreadable and locked files. They also cover which rows
 * incomingRows and threadRows return and in what order, whether the SQL in MessagesQueries uses
 * indexes, and whether isStillAtPath notices a deleted or replaced file.
 */
#include "features/messages/MessagesDatabase.h"
#include "ArchivedBodyBuilder.h"
#include "ChatDbFixture.h"
#include "features/messages/ArchivedBody.h"
#include "features/messages/MessagesQueries.h"

#include <QTemporaryDir>
#include <QTest>

// GCC 12 warns about the members a designated initializer leaves to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using Failure = MessagesDatabase::OpenFailure;

namespace {

// Returns the database when open succeeds and null when it returned a failure instead.
std::unique_ptr<MessagesDatabase> opened(const QString &path)
{
    auto result = MessagesDatabase::open(path);
    auto *database = std::get_if<std::unique_ptr<MessagesDatabase>>(&result);
    return database ? std::move(*database) : nullptr;
}

// Returns the failure kind, or nullopt when the open succeeded; a database that did open is
// dropped at once.
std::optional<Failure> failure(const QString &path)
{
    auto result = MessagesDatabase::open(path);
    auto *failed = std::get_if<Failure>(&result);
    return failed ? std::optional(*failed) : std::nullopt;
}

// Collects rowID from any row list, so the expected order of rows can be compared as one list.
QList<qint64> ids(const auto &rows)
{
    QList<qint64> list;
    for (const auto &row : rows)
        list << row.rowID;
    return list;
}

// One of each kind of row the reader must tell apart.
struct Fixture {
    QTemporaryDir dir;
    // The database sits under Library/Messages in the temporary folder; tests also open sibling
    // and missing paths there.
    QString path = dir.filePath("Library/Messages/chat.db");
    ChatDbFixture db {path};
    qint64 ada = db.addHandle("ada@example.org");
    // Bob's handle uses the SMS service; Ada's uses the fixture's default.
    qint64 bob = db.addHandle("+16505550100", "SMS");
    // The group GUID contains both quote characters, and the tests look it up and expect it back
    // unchanged; its display name is "Climbing".
    qint64 group = db.addChat("iMessage;+;chat'\"1", "Climbing");
    qint64 adaChat = db.addChat("iMessage;-;ada@example.org");
    // A second group chat, used to put messages outside the group or in two chats at once.
    qint64 other = db.addChat("iMessage;+;chat2");
};

}

class MessagesDatabaseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheBodyText_data()
    {
        using namespace ArchivedBodyBuilder;
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("text");
        const QString long300(300, 'x');
        const QString long70k(70000, 'y');
        QTest::newRow("short") << body("Hello") << std::optional<QString>("Hello");
        QTest::newRow("utf-8") << body("Café ☕") << std::optional<QString>("Café ☕");
        // Short text fits a one-byte length; the 300- and 70000-byte texts need the longer forms
        // the row names give.
        QTest::newRow("16-bit length") << body(long300.toUtf8()) << std::optional(long300);
        // The 0x81 tag takes a two-byte little-endian length: 0x2c + 0x01 × 256 = 300, exactly the
        // 300 'z' bytes that follow.
        QTest::newRow("81 2c 01 is 300")
            << withRawString(raw("\x81\x2c\x01") + QByteArray(300, 'z')) << std::optional(QString(300, 'z'));
        QTest::newRow("32-bit length") << body(long70k.toUtf8()) << std::optional(long70k);
        // Both blobs contain the "NSString" marker, then filler, then '+' and a one-byte length 5
        // for "hello". With 15 filler bytes the '+' is the 16th byte after the marker and the text
        // is found; with 16 it is the 17th and nothing is read.
        const QByteArray plus16 = raw("NSString") + QByteArray(15, '\x01') + raw("+\x05hello");
        const QByteArray plus17 = raw("NSString") + QByteArray(16, '\x01') + raw("+\x05hello");
        QTest::newRow("'+' as the 16th byte") << plus16 << std::optional<QString>("hello");
        QTest::newRow("'+' as the 17th byte") << plus17 << std::optional<QString>();
        // A truncated marker or an empty string gives no text rather than an empty one.
        QTest::newRow("no marker") << raw("NSStrin\x01+\x05hello") << std::optional<QString>();
        QTest::newRow("zero length") << withRawString(raw("\x00")) << std::optional<QString>();
        // The length byte 9 asks for more than the five bytes of "hello" that remain.
        QTest::newRow("length past the end")
            << raw("NSString\x01\x94\x84\x01+\x09hello") << std::optional<QString>();
        // Each cut-off row stops inside the length: no byte after '+', one byte after the 16-bit
        // tag 0x81, three after the 32-bit tag 0x82.
        QTest::newRow("no length byte") << raw("NSString\x01\x94\x84\x01+") << std::optional<QString>();
        QTest::newRow("16-bit length cut off") << raw("NSString+\x81\x05") << std::optional<QString>();
        QTest::newRow("32-bit length cut off")
            << raw("NSString+\x82\x05\x00\x00") << std::optional<QString>();
        // A 32-bit length of 0xffffffff with five bytes left must be rejected, not read past the
        // blob.
        QTest::newRow("32-bit length past the end")
            << raw("NSString+\x82\xff\xff\xff\xffhello") << std::optional<QString>();
        // Tags 0x83 and 0x92 are each followed by exactly that many bytes, so text would appear
        // only if the tag were taken as a length; the expected result is none.
        QTest::newRow("tag 83 is not a length")
            << withRawString(raw("\x83") + QByteArray(0x83, 'a')) << std::optional<QString>();
        QTest::newRow("back-reference 92 is not a length")
            << withRawString(raw("\x92") + QByteArray(0x92, 'a')) << std::optional<QString>();
        // Invalid UTF-8, and a three-byte sequence cut after its first byte by a length of 3, both
        // give no text.
        QTest::newRow("not UTF-8") << body(raw("ab\xff\xfe")) << std::optional<QString>();
        QTest::newRow("cut-off UTF-8") << raw("NSString+\x03"
                                              "ab\xe2")
                                       << std::optional<QString>();
    }

    void readsTheBodyText()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(ArchivedBody::text(body), text);
    }

    void opensOnlyAReadableDatabase()
    {
        Fixture f;
        // Missing covers both a missing file and a missing parent folder.
        QVERIFY(opened(f.path));
        QCOMPARE(failure(f.dir.filePath("Library/Messages/none.db")), Failure::Missing);
        QCOMPARE(failure(f.dir.filePath("nowhere/Messages/chat.db")), Failure::Missing);

        const QString text = f.dir.filePath("text.db");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that exists but is not SQLite; open reports it as
        // NoAccess, not Missing.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QCOMPARE(failure(text), Failure::NoAccess);

        // A folder at the path is NoAccess, and so is a database that lacks the message and
        // chat_message_join tables.
        QCOMPARE(failure(f.dir.path()), Failure::NoAccess);
        const QString noTables = f.dir.filePath("empty.db");
        ChatDbFixture empty(noTables);
        QVERIFY(empty.exec("DROP TABLE chat_message_join") && empty.exec("DROP TABLE message"));
        QCOMPARE(failure(noTables), Failure::NoAccess);
    }

    void opensPathsThatNeedEscaping()
    {
        QTemporaryDir dir;
        // '#', '?' and '%41' carry meaning in a URI; a maxRowID of 1 shows that the file under
        // this literal name was opened.
        const QString path = dir.filePath("a #b ?c %41/chat.db");
        ChatDbFixture db(path);
        db.text("hi", 0);
        auto database = opened(path);
        QVERIFY(database);
        QCOMPARE(database->maxRowID(), 1);
    }

    // A writer holding an exclusive lock: busy, which is not "no access".
    void aLockedDatabaseIsBusy()
    {
        Fixture f;
        f.db.text("hi", f.ada);
        QVERIFY(f.db.exec("PRAGMA locking_mode=EXCLUSIVE"));
        // BEGIN EXCLUSIVE followed by a write holds an exclusive lock while open runs.
        QVERIFY(f.db.exec("BEGIN EXCLUSIVE"));
        f.db.text("more", f.ada);
        QCOMPARE(failure(f.path), Failure::Busy);
        QVERIFY(f.db.exec("COMMIT"));
        // In SQLite, leaving exclusive locking mode releases the lock only at the next access, and
        // this write provides it; only then does open succeed.
        QVERIFY(f.db.exec("PRAGMA locking_mode=NORMAL"));
        f.db.text("again", f.ada);
        QVERIFY(opened(f.path));
    }

    void knowsTheHighestRowID()
    {
        Fixture f;
        auto database = opened(f.path);
        // An empty message table reports 0, and the database opened earlier still sees rows
        // written after it.
        QCOMPARE(database->maxRowID(), 0);
        f.db.text("one", f.ada);
        const qint64 second = f.db.text("two", f.ada);
        QCOMPARE(database->maxRowID(), second);
    }

    void readsOnlyNewIncomingOrdinaryMessages()
    {
        Fixture f;
        const qint64 first = f.db.text("first", f.ada, {f.adaChat});
        // These rows are left out of the incoming rows: one from me, one with associatedType 2001
        // and one with itemType 2.
        f.db.addMessage({.text = "mine", .handle = f.ada, .isFromMe = true}, {f.adaChat});
        f.db.addMessage({.text = "loved", .handle = f.ada, .associatedType = 2001}, {f.adaChat});
        f.db.addMessage({.text = "renamed", .handle = f.ada, .itemType = 2}, {f.group});
        // A row with only an archived body is kept; its text stays null and the blob is returned
        // undecoded.
        const qint64 bodyOnly = f.db.addMessage(
            {.body = ArchivedBodyBuilder::body("from the body"), .handle = f.bob}, {f.group});
        // An SMS joined to no chat still counts; it has no chat GUID, and its date is returned as
        // stored.
        const qint64 sms
            = f.db.addMessage({.text = "sms", .date = 700000000000000000, .handle = f.bob, .service = "SMS"});
        auto database = opened(f.path);

        // Rows come in rowID order, starting after the given rowID and capped at the limit.
        const auto rows = database->incomingRows(0, 20);
        QCOMPARE(ids(rows), (QList<qint64> {first, bodyOnly, sms}));
        QCOMPARE(rows[0].handle, "ada@example.org");
        QCOMPARE(rows[0].chatGUID, "iMessage;-;ada@example.org");
        // The one-to-one chat has no display name, so chatName is nullopt.
        QCOMPARE(rows[0].chatName, std::nullopt);
        QCOMPARE(rows[1].text, std::nullopt);
        QCOMPARE(rows[1].attributedBody, ArchivedBodyBuilder::body("from the body"));
        QCOMPARE(rows[1].chatName, "Climbing");
        QCOMPARE(rows[2].chatGUID, std::nullopt);
        QCOMPARE(rows[2].service, "SMS");
        QCOMPARE(rows[2].date, 700000000000000000);

        // Passing the last seen rowID resumes after it; passing the newest rowID leaves nothing.
        QCOMPARE(ids(database->incomingRows(first, 2)), (QList<qint64> {bodyOnly, sms}));
        QVERIFY(database->incomingRows(sms, 20).empty());
    }

    // The same message in two chats: one row, so a limit never splits it.
    void readsAMessageInTwoChatsOnce()
    {
        Fixture f;
        const qint64 shared = f.db.text("shared", f.ada, {f.other, f.group});
        const qint64 next = f.db.text("next", f.ada, {f.adaChat});
        auto database = opened(f.path);
        // A message joined to two chats yields one row, so with a limit of 1 its duplicate cannot
        // use up the limit and push the next message out.
        const auto rows = database->incomingRows(0, 1);
        QCOMPARE(ids(rows), QList<qint64> {shared});
        // Of its two chats the row reports the group chat, even though "other" was listed first
        // when it was joined.
        QCOMPARE(rows[0].chatGUID, "iMessage;+;chat'\"1");
        QCOMPARE(ids(database->incomingRows(shared, 1)), QList<qint64> {next});
    }

    void readsAConversationNewestFirst()
    {
        Fixture f;
        QList<qint64> inGroup;
        for (int i = 0; i < 8; ++i) {
            // Eight group messages alternate between Bob and Ada, each followed by one in the
            // other chat that the thread must leave out.
            inGroup << f.db.text(QString::number(i), i % 2 ? f.ada : f.bob, {f.group});
            f.db.text("elsewhere", f.ada, {f.other});
        }
        f.db.addMessage({.text = "me", .handle = f.ada, .isFromMe = true}, {f.group});
        f.db.addMessage({.text = "tapback", .handle = f.ada, .associatedType = 2000}, {f.group});
        // The newest row is from me and has no handle.
        const qint64 mine = f.db.addMessage({.text = "me", .isFromMe = true}, {f.group});
        inGroup << mine;
        auto database = opened(f.path);

        // With a chat GUID the handle argument goes unused; rows come newest first, six at most.
        const auto rows = database->threadRows(QString("iMessage;+;chat'\"1"), "ignored", 6);
        QCOMPARE(ids(rows).first(), mine);
        QCOMPARE(rows.size(), 6u);
        QVERIFY(rows[0].isFromMe);
        QCOMPARE(rows[0].handle, std::nullopt);
        QCOMPARE(rows[2].handle, "ada@example.org");
        // A prefix of the GUID matches no chat, so the chat match is exact.
        QVERIFY(database->threadRows(QString("iMessage;+;chat"), "", 6).empty());
    }

    // An SMS conversation has no chat row: it is found by its handle.
    void readsAConversationByHandle()
    {
        Fixture f;
        const qint64 sms = f.db.addMessage({.text = "sms", .handle = f.bob, .service = "SMS"});
        f.db.text("ada", f.ada);
        const qint64 reply = f.db.addMessage({.text = "reply", .handle = f.bob, .isFromMe = true});
        auto database = opened(f.path);
        // With no chat GUID the thread is every row with that handle, incoming or from me, newest
        // first; Ada's message is not part of it.
        QCOMPARE(ids(database->threadRows(std::nullopt, "+16505550100", 6)), (QList<qint64> {reply, sms}));
        QCOMPARE(ids(database->threadRows(std::nullopt, "+16505550100", 1)), (QList<qint64> {reply}));
    }

    // The queries go through the indexes: no scan of the message table, no sort.
    void threadQueriesUseTheIndexes()
    {
        Fixture f;
        f.db.text("x", f.ada, {f.group});
        // Prepends EXPLAIN QUERY PLAN and joins column 3 of each result row, which holds SQLite's
        // plan detail text.
        auto plan = [&f](const char *sql) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(
                f.db.db(), (QByteArray("EXPLAIN QUERY PLAN ") + sql).constData(), -1, &statement, nullptr);
            QStringList details;
            while (sqlite3_step(statement) == SQLITE_ROW)
                details << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
            sqlite3_finalize(statement);
            return details.join('\n');
        };
        for (const char *sql :
            {MessagesQueries::incoming, MessagesQueries::threadByChat, MessagesQueries::threadByHandle}) {
            const QString detail = plan(sql);
            // "SCAN m" would be a full pass over the message table, "AUTOMATIC" a temporary index,
            // and "TEMP B-TREE" a sort.
            QVERIFY2(!detail.contains("SCAN m") && !detail.contains("AUTOMATIC")
                    && !detail.contains("TEMP B-TREE"),
                qPrintable(detail));
        }
    }

    void noticesTheFileWasReplacedOrDeleted()
    {
        Fixture f;
        auto database = opened(f.path);
        QVERIFY(database->isStillAtPath());
        const QString other = f.dir.filePath("other.db");
        {
            // The scope ends the replacement fixture before its file is renamed into place.
            ChatDbFixture replacement(other);
        }
        QVERIFY(QFile::remove(f.path));
        QVERIFY(!database->isStillAtPath());
        QVERIFY(QFile::rename(other, f.path));
        // A different file now at the same path still counts as not the opened one.
        QVERIFY(!database->isStillAtPath());
    }
};

VANTO_TEST_GUILESS_MAIN(MessagesDatabaseTest)
#include "MessagesDatabaseTest.moc"
