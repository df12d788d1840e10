#include "features/messages/MessagesViewModel.h"
#include "MessagesFixture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// GCC 12 warns about the members a designated initializer leaves to their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using State = MessagesViewModel::State;
using SendState = MessagesViewModel::SendState;

namespace {

// Five conversations, newest first: Eve, Dan, Carol, Bob, Ann.
struct FiveConversations : MessagesFixture {
    QStringList names {
        "ann@example.org", "bob@example.org", "carol@example.org", "dan@example.org", "eve@example.org"};
    std::unique_ptr<MessagesViewModel> viewModel;

    FiveConversations()
    {
        service.applySettings();
        for (const QString &name : names)
            db->text("hi from " + name, db->addHandle(name));
        service.checkForNewMessages();
        viewModel = std::make_unique<MessagesViewModel>(service, clock);
        viewModel->setOnScreen(true);
        viewModel->onAppear();
    }

    QString shownHandle() const { return viewModel->currentConversation()->senderHandle; }
};

IncomingMessage named(const QString &senderName, const std::optional<QString> &chatName = {})
{
    IncomingMessage message;
    message.senderName = senderName;
    message.chatName = chatName;
    return message;
}

}

class MessagesViewModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsOneStateAtATime()
    {
        MessagesFixture f;
        MessagesViewModel viewModel(f.service, f.clock);
        f.settings.setShowsMessages(false);
        QCOMPARE(viewModel.state(), State::Off);
        viewModel.turnOn();
        f.service.applySettings();
        QCOMPARE(viewModel.state(), State::Empty);
        f.db->text("hi", f.ada);
        f.service.checkForNewMessages();
        QCOMPARE(viewModel.state(), State::Conversation);

        MessagesFixture none;
        none.db.reset();
        QVERIFY(QDir(none.home.filePath("Library")).removeRecursively());
        MessagesViewModel unavailable(none.service, none.clock);
        unavailable.onAppear();
        QCOMPARE(unavailable.state(), State::Unavailable);

        MessagesFixture broken;
        broken.db.reset();
        QFile file(broken.path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(2048, 'x'));
        file.close();
        MessagesViewModel noAccess(broken.service, broken.clock);
        noAccess.onAppear();
        QCOMPARE(noAccess.state(), State::NoAccess);
        // "Check Again" finds the database once it is readable.
        QVERIFY(QFile::remove(broken.path));
        broken.db = std::make_unique<ChatDbFixture>(broken.path);
        noAccess.checkAgain();
        QCOMPARE(noAccess.state(), State::Empty);
    }

    void appearingReadsAndClearsTheUnreadMark()
    {
        MessagesFixture f;
        f.service.applySettings();
        f.db->text("hello", f.ada, {f.adaChat});
        MessagesViewModel viewModel(f.service, f.clock);
        viewModel.onAppear();
        QVERIFY(!f.service.hasUnread());
        QCOMPARE(viewModel.conversationName(), "Ada Lovelace");
        QCOMPARE(viewModel.currentInitials(), "AL");
        QCOMPARE(viewModel.dateText(), "2 years ago");
        QCOMPARE(f.threadTexts("iMessage;-;ada@example.org"), QStringList {"hello"});
    }

    void aNewMessageShowsTheNewestUnlessAReplyIsTyped()
    {
        FiveConversations f;
        f.viewModel->selectNext();
        f.viewModel->selectNext();
        f.viewModel->selectNext();
        f.viewModel->selectNext();
        QCOMPARE(f.viewModel->selectedIndex(), 4);
        QCOMPARE(f.shownHandle(), "ann@example.org");
        f.viewModel->selectNext();
        QCOMPARE(f.viewModel->positionText(), "5/5");

        f.db->text("news", f.db->addHandle("fay@example.org"));
        f.service.checkForNewMessages();
        QCOMPARE(f.viewModel->selectedIndex(), 0);
        QCOMPARE(f.shownHandle(), "fay@example.org");

        // With a reply being typed the conversation stays, wherever it moved.
        f.viewModel->selectNext();
        QCOMPARE(f.shownHandle(), "eve@example.org");
        f.viewModel->setReplyText("see you");
        f.db->text("more", f.db->addHandle("gus@example.org"));
        f.service.checkForNewMessages();
        QCOMPARE(f.shownHandle(), "eve@example.org");
        QCOMPARE(f.viewModel->selectedIndex(), 2);
        QCOMPARE(f.viewModel->replyText(), "see you");
        QVERIFY(!f.service.hasUnread());
    }

    void aConversationThatLeftShowsTheLast()
    {
        FiveConversations f;
        for (int i = 0; i < 4; ++i)
            f.viewModel->selectNext();
        f.viewModel->setReplyText("typing");
        for (int i = 0; i < 19; ++i)
            f.db->text("flood", f.ada);
        f.service.checkForNewMessages();
        QCOMPARE(f.viewModel->conversationCount(), 2);
        QCOMPARE(f.viewModel->selectedIndex(), 4);
        QCOMPARE(f.viewModel->positionText(), "2/2");
        QCOMPARE(f.shownHandle(), "eve@example.org");
    }

    void pagingStaysInBoundsAndClearsAFailure()
    {
        FiveConversations f;
        f.viewModel->selectPrevious();
        QCOMPARE(f.viewModel->selectedIndex(), 0);
        f.viewModel->setReplyText("hi");
        f.viewModel->send();
        f.sender.answer(false);
        QCOMPARE(f.viewModel->sendState(), SendState::Failed);
        QCOMPARE(f.viewModel->replyText(), "hi");
        f.viewModel->selectNext();
        QCOMPARE(f.viewModel->sendState(), SendState::Idle);
    }

    void sendsTheTrimmedReplyAndReloadsTheThread()
    {
        FiveConversations f;
        f.viewModel->selectNext();
        f.viewModel->setReplyText(" \n ");
        QVERIFY(!f.viewModel->canSend());
        f.viewModel->send();
        QVERIFY(f.sender.replies.isEmpty());

        f.viewModel->setReplyText("  on my way \n");
        QVERIFY(f.viewModel->canSend());
        f.viewModel->send();
        QCOMPARE(f.viewModel->sendState(), SendState::Sending);
        QVERIFY(!f.viewModel->canSend());
        QCOMPARE(f.sender.replies.size(), 1);
        QCOMPARE(f.sender.replies.first().text, "on my way");
        QCOMPARE(f.sender.replies.first().handle, "dan@example.org");

        f.sender.answer(true);
        QCOMPARE(f.viewModel->replyText(), "");
        QCOMPARE(f.viewModel->sendState(), SendState::Idle);
        f.db->addMessage(
            {.text = "on my way", .handle = f.db->addHandle("dan@example.org", "SMS"), .isFromMe = true});
        f.clock.advance(MessagesViewModel::reloadAfterSend - 0.1);
        QCOMPARE(f.viewModel->currentThread().size(), 1);
        f.clock.advance(0.1);
        QCOMPARE(f.viewModel->currentThread().size(), 2);
    }

    // Before the tab first shows a conversation its thread is not read: the
    // newest message stands for it, alone; once read, the thread has both.
    void aThreadNotLoadedShowsTheMessageItself()
    {
        MessagesFixture f;
        f.service.applySettings();
        f.db->text("earlier from ada", f.ada);
        f.db->text("latest from ada", f.ada);
        f.service.checkForNewMessages();
        MessagesViewModel viewModel(f.service, f.clock);

        viewModel.setOnScreen(true);
        const QList<ThreadRow> &rows = viewModel.thread()->rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text, "latest from ada");
        QCOMPARE(rows.first().isFromMe, false);
        QCOMPARE(rows.first().accessibleText, "Ada Lovelace: latest from ada");

        viewModel.onAppear();
        QCOMPARE(viewModel.thread()->rows().size(), 2);
    }

    // Times are kept in UTC; "yesterday" means the user's calendar day before.
    void dateTextCountsLocalCalendarDays_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("readAfter");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("text");
        const double morning = 0; // the clock starts at 09:00 local time
        QTest::newRow("UTC") << QByteArray("UTC") << morning << qint64(7200) << "2 hours ago";
        QTest::newRow("Tokyo, sent at 07:00")
            << QByteArray("Asia/Tokyo") << morning << qint64(7200) << "2 hours ago";
        QTest::newRow("Tokyo, sent last night")
            << QByteArray("Asia/Tokyo") << morning << qint64(10 * 3600) << "yesterday";
        QTest::newRow("New York, sent at 20:00, read at 22:00")
            << QByteArray("America/New_York") << 13.0 * 3600 << qint64(7200) << "2 hours ago";
        QTest::newRow("New York, sent before midnight")
            << QByteArray("America/New_York") << 15.5 * 3600 << qint64(3600) << "yesterday";
        QTest::newRow("Kolkata, sent three days ago")
            << QByteArray("Asia/Kolkata") << morning << qint64(3 * 86400) << "3 days ago";
    }

    void dateTextCountsLocalCalendarDays()
    {
        QFETCH(QByteArray, zone);
        QFETCH(double, readAfter);
        QFETCH(qint64, age);
        QFETCH(QString, text);
        const std::optional<QByteArray> before
            = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
        const auto restore = qScopeGuard([&before] { before ? qputenv("TZ", *before) : qunsetenv("TZ"); });
        qputenv("TZ", zone);
        MessagesFixture f;
        f.service.applySettings();
        f.clock.advance(readAfter);
        const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        f.db->addMessage({.text = "hi", .date = reference.secsTo(f.clock.now()) - age, .handle = f.ada});
        f.service.checkForNewMessages();
        MessagesViewModel viewModel(f.service, f.clock);
        QCOMPARE(viewModel.dateText(), text);
    }

    // Kept alive while the island is closed, the tab clears the unread mark
    // only while it is on screen.
    void onlyATabOnScreenClearsTheUnreadMark_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("on screen") << true;
        QTest::newRow("hidden") << false;
    }

    void onlyATabOnScreenClearsTheUnreadMark()
    {
        QFETCH(bool, onScreen);
        FiveConversations f;
        f.viewModel->setOnScreen(onScreen);
        f.db->text("while closed", f.ada);
        f.service.checkForNewMessages();
        QCOMPARE(f.shownHandle(), "ada@example.org");
        QCOMPARE(f.service.hasUnread(), !onScreen);
    }

    void initials_data()
    {
        QTest::addColumn<IncomingMessage>("message");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << named("ada lovelace") << "AL";
        QTest::newRow("three words") << named("Mary Ann Evans") << "MA";
        QTest::newRow("one word") << named("Cher") << "C";
        QTest::newRow("phone number") << named("+1 555 0100") << "";
        QTest::newRow("digits") << named("42") << "";
        QTest::newRow("empty") << named("") << "";
        QTest::newRow("group name wins") << named("bob", QString("Climbing Crew")) << "CC";
        QTest::newRow("empty group name") << named("bob", QString("")) << "B";
        QTest::newRow("letter outside the BMP") << named(u"\U0001D400da Byron"_qs) << u"\U0001D400B"_qs;
        QTest::newRow("combining accent") << named(u"e\u0301mile zola"_qs) << u"E\u0301Z"_qs;
    }

    void initials()
    {
        QFETCH(IncomingMessage, message);
        QFETCH(QString, initials);
        QCOMPARE(MessagesViewModel::initials(message), initials);
    }
};

VANTO_TEST_GUILESS_MAIN(MessagesViewModelTest)
#include "MessagesViewModelTest.moc"
