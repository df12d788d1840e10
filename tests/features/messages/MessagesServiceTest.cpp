/*
 * Tests MessagesService through MessagesFixture: which messages it announces and keeps, how it
 * reads them twenty at a time, how it groups conversations and loads threads, and how it reports
 * access. They also cover how it reacts to a busy, replaced or switched-off database. Other tests
 * cover the service's building blocks: MessageRowRules for shown text and dates, EventCoalescer
 * for folding folder events against a fake clock, and makeReplyRequest for choosing where a reply
 * goes. Service tests begin with start() or applySettings(), then add rows and call
 * folderChanged() or checkForNewMessages() before checking the results.
 */
#include "ArchivedBodyBuilder.h"
#include "MessagesFixture.h"
#include "features/messages/EventCoalescer.h"
#include "features/messages/MessageRowRules.h"

#include <QSignalSpy>
#include <QTest>

// Needed so ReplyRequest can be a QTest data column.
Q_DECLARE_METATYPE(ReplyRequest)

// GCC 12 warns about the members a designated initializer leaves to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using Access = MessagesService::Access;

class MessagesServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void announcesOnlyMessagesAfterTheStart()
    {
        MessagesFixture f;
        // Five hundred rows already present at start are never announced.
        for (int i = 0; i < 500; ++i)
            f.db->text("old", f.ada, {f.adaChat});
        f.service.applySettings();
        QCOMPARE(f.service.access(), Access::Granted);
        QCOMPARE(f.folderWatch.folder, f.home.filePath("Library/Messages"));
        // The first folder event finds nothing past the start and announces nothing.
        f.folderChanged();
        QVERIFY(f.announced.isEmpty());
        QVERIFY(!f.service.hasUnread());

        const qint64 id = f.db->text("hello", f.ada, {f.adaChat});
        f.folderChanged();
        QCOMPARE(f.announced.size(), 1);
        const IncomingMessage &message = f.announced.first();
        QCOMPARE(message.id, id);
        QCOMPARE(message.text, "hello");
        QCOMPARE(message.senderHandle, "ada@example.org");
        QCOMPARE(message.senderName, "Ada Lovelace");
        QCOMPARE(message.chatGUID, "iMessage;-;ada@example.org");
        // An announced message marks the service as having unread messages.
        QVERIFY(f.service.hasUnread());
    }

    void aBatchIsAnnouncedOnceWithTheNewest()
    {
        MessagesFixture f;
        const qint64 first = f.db->text("first", f.ada);
        f.service.start();
        const QList<qint64> batch {f.db->text("a", f.ada), f.db->text("b", f.bob), f.db->text("c", f.carol)};
        f.folderChanged();
        // Recent messages are listed newest first.
        QCOMPARE(f.recentIDs(), (QList<qint64> {batch[2], batch[1], batch[0]}));
        // The three new rows arrive in one check, which announces only the newest; Carol has no
        // contact, so her name is her number.
        QCOMPARE(f.announced.size(), 1);
        QCOMPARE(f.announced.first().id, batch[2]);
        QCOMPARE(f.announced.first().senderName, "+447700900123");
        QVERIFY(!f.recentIDs().contains(first));
    }

    void readsTwentyAtATime()
    {
        MessagesFixture f;
        f.service.start();
        QList<qint64> ids;
        for (int i = 0; i < 25; ++i)
            ids << f.db->text(QString::number(i), f.ada);
        f.service.checkForNewMessages();
        // Of 25 new rows, the first check takes 20 and announces the 20th. The second check takes
        // the other 5, and recent keeps the newest twenty, ids[24] down to ids[5], with one
        // announcement per check.
        QCOMPARE(f.recentIDs().size(), 20);
        QCOMPARE(f.recentIDs().first(), ids[19]);
        QCOMPARE(f.announced.last().id, ids[19]);
        f.service.checkForNewMessages();
        QCOMPARE(f.recentIDs().first(), ids[24]);
        QCOMPARE(f.recentIDs().last(), ids[5]);
        QCOMPARE(f.announced.size(), 2);
    }

    void conversationsAndThreadsFollowTheNewestTwenty()
    {
        MessagesFixture f;
        f.service.start();
        const qint64 lonely = f.db->text("lonely", f.carol);
        f.db->text("one", f.ada, {f.group});
        f.db->text("two", f.bob, {f.group});
        // An SMS with no chat is keyed by the sender's handle.
        f.db->addMessage({.text = "sms", .handle = f.bob, .service = "SMS"});
        f.service.checkForNewMessages();
        const QList<IncomingMessage> conversations = f.service.conversations();
        // Conversations come newest first: the SMS, then the group with its latest text, then
        // Carol's lonely message keyed by her number.
        QCOMPARE(conversations.size(), 3);
        QCOMPARE(conversations[0].conversationKey(), "+16505550100");
        QVERIFY(conversations[0].isSMS);
        QCOMPARE(conversations[1].conversationKey(), "iMessage;+;chat1");
        QCOMPARE(conversations[1].text, "two");
        QCOMPARE(conversations[2].id, lonely);

        f.service.loadThread(conversations[2]);
        // Threads list messages oldest first, with sender names from the address book.
        f.service.loadThread(conversations[1]);
        QCOMPARE(f.threadTexts("+447700900123"), QStringList {"lonely"});
        QCOMPARE(f.threadTexts("iMessage;+;chat1"), (QStringList {"one", "two"}));
        QCOMPARE(f.service.threads().value("iMessage;+;chat1").last().senderName, "Bob Stone");

        f.db->addMessage({.text = "mine", .isFromMe = true}, {f.group});
        // Seventeen more incoming rows bring the count to 21, not counting the row from me, and
        // push Carol's message out of the newest twenty. Her thread is dropped, while the group
        // thread gains the new message from me.
        for (int i = 0; i < 17; ++i)
            f.db->text("more", f.ada, {f.adaChat});
        QSignalSpy threadsChanged(&f.service, &MessagesService::threadsChanged);
        f.service.checkForNewMessages();
        QVERIFY(!f.service.threads().contains("+447700900123"));
        QCOMPARE(f.threadTexts("iMessage;+;chat1"), (QStringList {"one", "two", "mine"}));
        QVERIFY(f.service.threads().value("iMessage;+;chat1").last().isFromMe);
        QCOMPARE(threadsChanged.size(), 2);

        // A check that finds nothing new emits no further threadsChanged.
        f.service.checkForNewMessages();
        QCOMPARE(threadsChanged.size(), 2);
    }

    void textAndDateRules_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<QByteArray>>("body");
        QTest::addColumn<QString>("shown");
        const std::optional<QByteArray> none;
        // Text is trimmed; text that is only U+FFFC or white space shows as "Attachment".
        QTest::newRow("plain") << std::optional<QString>(" hi \n") << none << "hi";
        QTest::newRow("only an attachment") << std::optional<QString>(u"\uFFFC"_qs) << none << "Attachment";
        QTest::newRow("only white space") << std::optional<QString>(" \n\t") << none << "Attachment";
        QTest::newRow("word and attachment") << std::optional<QString>(u"look\uFFFC"_qs) << none << "look";
        // A non-null text is used over the body even when it is empty; the body is read only when
        // the text is null.
        QTest::newRow("empty text wins over the body")
            << std::optional<QString>("") << std::optional(ArchivedBodyBuilder::body("body")) << "Attachment";
        QTest::newRow("body") << std::optional<QString>() << std::optional(ArchivedBodyBuilder::body("body"))
                              << "body";
        // A body whose 32-bit length runs past its end gives no text, so it shows as "Attachment".
        QTest::newRow("hostile body")
            << std::optional<QString>()
            << std::optional(ArchivedBodyBuilder::raw("NSString+\x82\xff\xff\xff\x7f")) << "Attachment";
        QTest::newRow("nothing") << std::optional<QString>() << none << "Attachment";
        const qsizetype cap = MessageRowRules::maxShownCharacters;
        // Shown text stops at maxShownCharacters; a surrogate pair that would straddle the cut is
        // dropped whole, leaving cap − 1 characters.
        QTest::newRow("a 4 MB text is cut")
            << std::optional(QString(4 << 20, u'x')) << none << QString(cap, u'x');
        QTest::newRow("a pair across the cut stays whole")
            << std::optional(QString(cap - 1, u'a') + u"\U0001F600tail"_qs) << none << QString(cap - 1, u'a');
        QTest::newRow("a body's long text is cut")
            << std::optional<QString>() << std::optional(ArchivedBodyBuilder::body(QByteArray(70000, 'y')))
            << QString(cap, u'y');
    }

    void textAndDateRules()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<QByteArray>, body);
        QFETCH(QString, shown);
        QCOMPARE(MessageRowRules::displayText(text, body), shown);

        const QDateTime expected(QDate(2023, 3, 8), QTime(20, 26, 40), Qt::UTC);
        // The value 700000000 read as seconds and 700000000000000000 read as nanoseconds give the
        // same instant, while 1000000000000 is still read as seconds from the reference point.
        QCOMPARE(MessageRowRules::date(700000000), expected);
        QCOMPARE(MessageRowRules::date(700000000000000000), expected);
        QCOMPARE(MessageRowRules::date(1000000000000),
            QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).addSecs(1000000000000));
    }

    void accessStates()
    {
        MessagesFixture f;
        QSignalSpy accessChanged(&f.service, &MessagesService::accessChanged);
        // Switched off, the service stays Unknown and emits no accessChanged.
        f.settings.setShowsMessages(false);
        f.service.applySettings();
        QCOMPARE(f.service.access(), Access::Unknown);
        QVERIFY(accessChanged.isEmpty());

        MessagesFixture noDatabase;
        noDatabase.db.reset();
        // With no Library folder at all, access is Unavailable but the folder watch stays on.
        QVERIFY(QDir(noDatabase.home.filePath("Library")).removeRecursively());
        noDatabase.service.start();
        QCOMPARE(noDatabase.service.access(), Access::Unavailable);
        QVERIFY(noDatabase.folderWatch.isWatching());

        MessagesFixture notADatabase;
        notADatabase.db.reset();
        QFile::remove(notADatabase.path);
        QFile file(notADatabase.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file that is not a database maps to NeedsFullDiskAccess, and the watch stays on here
        // too.
        file.write(QByteArray(2048, 'x'));
        file.close();
        notADatabase.service.start();
        QCOMPARE(notADatabase.service.access(), Access::NeedsFullDiskAccess);
        QVERIFY(notADatabase.folderWatch.isWatching());
    }

    // An address book that connects in the background knows the sender of
    // the first new message only when asked as the store opens; without a
    // store it is never asked.
    void theAddressBookIsReachedAsTheStoreOpens()
    {
        MessagesFixture f;
        f.service.start();
        QCOMPARE(f.service.access(), Access::Granted);
        // Starting with a store queries contacts access; without a store it never does.
        QVERIFY(f.contacts.accessQueries > 0);

        MessagesFixture noDatabase;
        noDatabase.db.reset();
        QVERIFY(QDir(noDatabase.home.filePath("Library")).removeRecursively());
        noDatabase.service.start();
        QCOMPARE(noDatabase.contacts.accessQueries, 0);
    }

    // A busy database is not "no access": the next change tries again.
    void aBusyDatabaseIsTriedAgain()
    {
        MessagesFixture f;
        f.db->text("before", f.ada);
        QVERIFY(f.db->exec("PRAGMA locking_mode=EXCLUSIVE") && f.db->exec("BEGIN EXCLUSIVE"));
        f.db->text("locked", f.ada);
        // A locked database leaves access Unknown rather than denied, and the folder stays
        // watched.
        f.service.applySettings();
        QCOMPARE(f.service.access(), Access::Unknown);
        QVERIFY(f.folderWatch.isWatching());

        QVERIFY(f.db->exec("COMMIT") && f.db->exec("PRAGMA locking_mode=NORMAL"));
        f.db->text("unlocked", f.ada);
        // The next folder change opens the database; rows written before that are not announced,
        // only the one written after.
        f.folderChanged();
        QCOMPARE(f.service.access(), Access::Granted);
        const qint64 id = f.db->text("new", f.ada);
        f.clock.advance(1);
        f.folderChanged();
        QCOMPARE(f.recentIDs(), QList<qint64> {id});
    }

    void aReplacedOrDeletedDatabaseIsOpenedAfresh()
    {
        MessagesFixture f;
        f.service.start();
        f.db.reset();
        QVERIFY(QFile::remove(f.path));
        // After the file is deleted, a folder change sets access to Unavailable.
        f.folderChanged();
        QCOMPARE(f.service.access(), Access::Unavailable);

        f.db = std::make_unique<ChatDbFixture>(f.path);
        const qint64 handle = f.db->addHandle("ada@example.org");
        f.db->text("in the new file", handle);
        // Starting again opens the new file; only the row written after that is announced, named
        // through the address book.
        f.service.start();
        QCOMPARE(f.service.access(), Access::Granted);
        const qint64 id = f.db->text("newer", handle);
        f.clock.advance(1);
        f.folderChanged();
        QCOMPARE(f.recentIDs(), QList<qint64> {id});
        QCOMPARE(f.announced.last().senderName, "Ada Lovelace");
    }

    void turningOffForgetsTheMessages()
    {
        MessagesFixture f;
        f.service.applySettings();
        f.db->text("hello", f.ada);
        f.folderChanged();
        QVERIFY(f.service.hasUnread());
        // Switching off clears recent messages and unread, resets access to Unknown and stops the
        // watch; a later check reads nothing.
        f.settings.setShowsMessages(false);
        f.service.applySettings();
        QVERIFY(f.service.recentMessages().isEmpty());
        QVERIFY(!f.service.hasUnread());
        QCOMPARE(f.service.access(), Access::Unknown);
        QVERIFY(!f.folderWatch.isWatching());
        f.service.checkForNewMessages();
        QVERIFY(f.service.recentMessages().isEmpty());
    }

    // The first event of a burst acts at once, the rest once the latency
    // passed, and the burst once more when it has settled.
    void foldsBurstsOfFolderEvents()
    {
        FakeClock clock;
        QObject owner;
        int actions = 0;
        // Latency 0.4 and settle time 2: the first signal acts at once and the signals at 0.1 wait
        // until 0.4. The burst then acts once more 2 after its last signal, at 2.1.
        EventCoalescer coalescer(clock, &owner, 0.4, 2, [&actions] { ++actions; });
        coalescer.signal();
        QCOMPARE(actions, 1);
        clock.advance(0.1);
        coalescer.signal();
        coalescer.signal();
        QCOMPARE(actions, 1);
        clock.advance(0.3);
        QCOMPARE(actions, 2);
        clock.advance(1.6);
        QCOMPARE(actions, 2);
        clock.advance(0.1);
        QCOMPARE(actions, 3);
        clock.advance(5);
        QCOMPARE(actions, 3);
        // Long after settling, a signal acts at once again.
        coalescer.signal();
        QCOMPARE(actions, 4);
        coalescer.signal();
        // Cancel drops the held action, so the count stays at 4.
        coalescer.cancel();
        clock.advance(5);
        QCOMPARE(actions, 4);
    }

    void repliesGoToTheConversation_data()
    {
        QTest::addColumn<IncomingMessage>("message");
        QTest::addColumn<ReplyRequest>("reply");
        IncomingMessage chat {1, "hi", {}, "+1555", "Bob", QString("SMS;-;+1555"), {}, true};
        // A chat GUID is used whenever one is present, even for SMS; without one the reply goes to
        // the handle and keeps the SMS flag.
        QTest::newRow("chat, even for SMS")
            << chat << ReplyRequest {"ok", QString("SMS;-;+1555"), "+1555", true};
        IncomingMessage sms {2, "hi", {}, "+1555", "Bob", {}, {}, true};
        QTest::newRow("SMS without a chat") << sms << ReplyRequest {"ok", {}, "+1555", true};
        IncomingMessage imessage {3, "hi", {}, "ada@example.org", "Ada", {}, {}, false};
        QTest::newRow("iMessage without a chat")
            << imessage << ReplyRequest {"ok", {}, "ada@example.org", false};
    }

    void repliesGoToTheConversation()
    {
        QFETCH(IncomingMessage, message);
        QFETCH(ReplyRequest, reply);
        QCOMPARE(MessagesService::makeReplyRequest("ok", message), reply);
    }
};

VANTO_TEST_GUILESS_MAIN(MessagesServiceTest)
#include "MessagesServiceTest.moc"
