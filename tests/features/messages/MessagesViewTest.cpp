#include "MessagesFixture.h"
#include "fakes/DelegateTurnover.h"
#include "fakes/ObjectCensus.h"
#include "fakes/QuickItems.h"
#include "features/messages/MessageRowRules.h"
#include "features/messages/MessagesFeature.h"
#include "features/messages/MessagesViewModel.h"
#include "platform/linux/InotifyFolderWatch.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The Messages tab as the registry names it, in a window of the open island's
// content size; made after its feature and destroyed before it.
class MessagesTabWindow {
public:
    explicit MessagesTabWindow(IslandRegistry &registry)
    {
        registry.attach(m_engine);
        QQmlComponent component(&m_engine, registry.tabView(NotchTab::Messages));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        m_window.setColor(Qt::black);
        m_window.resize(456, 130);
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(QSizeF(456, 130));
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            qFatal("The window was never exposed");
    }

    QQuickItem *root() const { return m_root.get(); }
    QQuickItem *visible(const QString &name) const { return findVisibleItem(m_root.get(), name); }
    QString text(const QString &name) const
    {
        QQuickItem *item = visible(name);
        return item ? item->property("text").toString() : QString();
    }
    QQuickItem *thread() const { return visible("thread"); }
    // The thread's bubbles, top to bottom.
    QList<QQuickItem *> rows() const
    {
        QQuickItem *list = thread();
        if (!list)
            return {};
        QList<QQuickItem *> rows;
        for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (row->isVisible() && findItem(row, "bubbleText"))
                rows << row;
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return rows;
    }
    // The texts of the item so named in each bubble, top to bottom.
    QStringList rowTexts(const QString &name) const
    {
        QStringList texts;
        for (QQuickItem *row : rows()) {
            if (QQuickItem *item = findVisibleItem(row, name))
                texts << item->property("text").toString();
        }
        return texts;
    }
    QStringList bubbles() const { return rowTexts("bubbleText"); }
    void click(QQuickItem *item)
    {
        QTest::mouseClick(&m_window, Qt::LeftButton, {},
            item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }
    // With VANTO_RENDER_DIR set, keeps a picture of the tab for a look by eye.
    void render(const QString &name)
    {
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            m_window.grabWindow().save(qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + name + ".png");
    }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
};

// What happens to the thread of Ada's conversation while the tab is open.
enum class ThreadChange { Arrives, TopShownUnsent, TopEdited, ElsewhereWhileTyping };

// Every visible text item under `root`.
void collectTexts(QQuickItem *root, QList<QQuickItem *> &texts)
{
    if (!root->isVisible())
        return;
    if (root->inherits("QQuickText"))
        texts << root;
    for (QQuickItem *child : root->childItems())
        collectTexts(child, texts);
}

// The feature over a fixture database in a fresh home, its folder watched
// for real.
struct FeatureFixture : MessagesFixture {
    InotifyFolderWatch inotify;
    IslandRegistry registry;
    MessagesFeature feature {registry, settings, clock, {inotify, contacts, sender}, path};
    int hooked = 0;

    FeatureFixture()
    {
        registry.installMessageHook([this] { ++hooked; });
    }
};

}

Q_DECLARE_METATYPE(ThreadChange)

class MessagesViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A row added while the feature runs reaches the island's hook and marks the tab.
    void aNewRowOpensTheIslandAndMarksTheTab()
    {
        FeatureFixture f;
        f.sender.sends = false;
        f.db->text("before the start", f.ada);
        f.feature.startUp(Feature::StartUpStep::Messages);
        QCOMPARE(f.feature.service().access(), MessagesService::Access::Granted);

        f.db->text("hello there", f.ada, {f.adaChat});
        QTRY_COMPARE_WITH_TIMEOUT(f.hooked, 1, 5000);
        QVERIFY(f.registry.hasUnreadMessages());
        QCOMPARE(f.feature.service().recentMessages().first().senderName, "Ada Lovelace");

        MessagesTabWindow tab(f.registry);
        QVERIFY(tab.visible("conversation"));
        tab.render("messages-conversation");
        QCOMPARE(tab.text("conversationName"), "Ada Lovelace");
        QCOMPARE(tab.text("initials"), "AL");
        QCOMPARE(tab.bubbles(), QStringList {"hello there"});
        QVERIFY(!f.registry.hasUnreadMessages());
        QVERIFY(!tab.visible("paging"));
        QVERIFY(!tab.visible("replyField"));

        f.feature.quit(Feature::QuitStep::Messages);
        f.db->text("after quit", f.ada);
        f.clock.advance(1);
        QTest::qWait(50);
        QCOMPARE(f.hooked, 1);
    }

    void pagesBetweenConversations()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        f.db->text("one", f.ada, {f.group});
        f.db->text("two", f.bob, {f.group});
        f.db->text("lonely", f.carol);
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        QCOMPARE(tab.text("positionText"), "1/2");
        QCOMPARE(tab.text("conversationName"), "+447700900123");
        QVERIFY(tab.visible("personSymbol"));
        tab.click(tab.visible("nextConversation"));
        QTRY_COMPARE(tab.text("conversationName"), "Climbing");
        QCOMPARE(tab.text("positionText"), "2/2");
        QTRY_COMPARE(tab.bubbles(), (QStringList {"one", "two"}));
        QCOMPARE(tab.rowTexts("senderName"), (QStringList {"Ada Lovelace", "Bob Stone"}));
        tab.render("messages-group");
        tab.click(tab.visible("previousConversation"));
        QTRY_COMPARE(tab.text("conversationName"), "+447700900123");
    }

    void statesSayWhyThereIsNoConversation()
    {
        FeatureFixture f;
        f.settings.setShowsMessages(false);
        f.feature.startUp(Feature::StartUpStep::Messages);
        {
            MessagesTabWindow tab(f.registry);
            QCOMPARE(tab.text("title"), "Messages is off");
            tab.click(tab.visible("actionButton"));
            QVERIFY(f.settings.showsMessages());
            QTRY_COMPARE(tab.text("title"), "No new messages");
            QCOMPARE(f.feature.service().access(), MessagesService::Access::Granted);
            f.settings.setShowsMessages(false);
            QTRY_COMPARE(f.feature.service().access(), MessagesService::Access::Unknown);
            QCOMPARE(tab.text("title"), "Messages is off");
            f.settings.setShowsMessages(true);
        }
        f.feature.quit(Feature::QuitStep::Messages);
        f.db.reset();
        QVERIFY(QDir(f.home.filePath("Library")).removeRecursively());
        f.feature.startUp(Feature::StartUpStep::Messages);
        MessagesTabWindow tab(f.registry);
        QCOMPARE(tab.text("title"), "Messages not available");
        QCOMPARE(tab.text("subtitle"), "Messages are not available on this computer");
        QVERIFY(!tab.visible("actionButton"));
        QVERIFY(!tab.visible("linkButton"));
        tab.render("messages-unavailable");
    }

    // A database that is there but cannot be opened says what to do on
    // Linux, not where macOS keeps its privacy settings.
    void anUnreadableDatabaseSaysWhatToDo()
    {
        FeatureFixture f;
        f.db.reset();
        QVERIFY(QFile::remove(f.path));
        QVERIFY(QDir().mkdir(f.path));
        f.feature.startUp(Feature::StartUpStep::Messages);
        MessagesTabWindow tab(f.registry);
        QTRY_COMPARE(tab.text("title"), "Messages cannot be read");
        QVERIFY(tab.text("subtitle").contains("Library/Messages/chat.db"));
        QVERIFY(!tab.text("subtitle").contains("Privacy"));
        QVERIFY(tab.visible("linkButton"));
    }

    // A closed island keeps the tab alive but off screen: a message that
    // arrives then leaves the dot until the tab shows again.
    void aHiddenTabLeavesTheUnreadMark()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        f.db->text("first", f.ada);
        QTRY_COMPARE_WITH_TIMEOUT(f.hooked, 1, 5000);
        MessagesTabWindow tab(f.registry);
        QVERIFY(!f.registry.hasUnreadMessages());

        tab.root()->setVisible(false);
        f.clock.advance(1);
        f.db->text("while closed", f.bob);
        QTRY_COMPARE_WITH_TIMEOUT(f.hooked, 2, 5000);
        QVERIFY(f.registry.hasUnreadMessages());

        tab.root()->setVisible(true);
        QVERIFY(!f.registry.hasUnreadMessages());
        QTRY_COMPARE(tab.bubbles(), QStringList {"while closed"});
    }

    // With the tab shown, or closed and shown again, a change makes the
    // bubbles of new messages and drops those of gone ones, no others. The
    // bubbles in view stay where they are unless another message became the
    // newest, which the thread then scrolls to. Closed, it makes nothing.
    void theThreadChangesBubbleByBubble_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("messages");
        QTest::addColumn<ThreadChange>("change");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<bool>("toNewest");
        for (const bool closed : {false, true}) {
            const char *when = closed ? "closed" : "shown";
            QTest::addRow("%s: a message arrives", when)
                << closed << 4 << ThreadChange::Arrives << QStringList {"m1", "m2", "m3", "m4", "new"} << 1
                << 0 << true;
            QTest::addRow("%s: a message arrives in a full thread", when)
                << closed << 6 << ThreadChange::Arrives << QStringList {"m2", "m3", "m4", "m5", "m6", "new"}
                << 1 << 1 << true;
            QTest::addRow("%s: an older message shows above an unsent one", when)
                << closed << 7 << ThreadChange::TopShownUnsent
                << QStringList {"m1", "m3", "m4", "m5", "m6", "m7"} << 1 << 1 << false;
            QTest::addRow("%s: a message is edited", when)
                << closed << 5 << ThreadChange::TopEdited << QStringList {"edited", "m2", "m3", "m4", "m5"}
                << 0 << 0 << false;
            QTest::addRow("%s: another conversation's message while a reply is typed", when)
                << closed << 5 << ThreadChange::ElsewhereWhileTyping
                << QStringList {"m1", "m2", "m3", "m4", "m5"} << 0 << 0 << false;
        }
    }

    void theThreadChangesBubbleByBubble()
    {
        QFETCH(bool, closed);
        QFETCH(int, messages);
        QFETCH(ThreadChange, change);
        QFETCH(QStringList, after);
        QFETCH(int, made);
        QFETCH(int, dropped);
        QFETCH(bool, toNewest);
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        QList<qint64> ids;
        for (int i = 1; i <= messages; ++i)
            ids << f.db->text(QStringLiteral("m%1").arg(i), f.ada, {f.adaChat});
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        QQuickItem *thread = tab.thread();
        QTRY_VERIFY(thread->property("atYEnd").toBool());
        // A change above the bubbles in view is looked at from the newest,
        // others scrolled up to the oldest (the list's end, as it is stacked up).
        if (change != ThreadChange::TopShownUnsent) {
            QMetaObject::invokeMethod(thread, "positionViewAtEnd");
            QVERIFY(!thread->property("atYEnd").toBool());
        }
        if (change == ThreadChange::ElsewhereWhileTyping)
            tab.root()->property("viewModel").value<MessagesViewModel *>()->setReplyText("on my way");

        const QList<QQuickItem *> before = tab.rows();
        const DelegateTurnover turnover(before);
        QList<qreal> places;
        QList<bool> inView;
        for (QQuickItem *row : before) {
            places << row->mapToItem(thread, QPointF()).y();
            inView << (places.last() + row->height() > 0 && places.last() < thread->height());
        }
        if (closed)
            tab.root()->setVisible(false);
        ObjectCensus census(tab.root());
        const QByteArray top
            = QByteArray::number(ids.at(std::max(0, messages - MessagesService::threadLimit)));
        const auto run = [&f](const QByteArray &sql) { return f.db->exec(sql.constData()); };
        switch (change) {
        case ThreadChange::Arrives:
            f.db->text("new", f.ada, {f.adaChat});
            break;
        case ThreadChange::TopShownUnsent:
            QVERIFY(run("DELETE FROM chat_message_join WHERE message_id = " + top));
            QVERIFY(run("DELETE FROM message WHERE ROWID = " + top));
            break;
        case ThreadChange::TopEdited:
            QVERIFY(run("UPDATE message SET text = 'edited' WHERE ROWID = " + top));
            break;
        case ThreadChange::ElsewhereWhileTyping:
            f.db->text("hi", f.bob);
            break;
        }
        f.feature.service().checkForNewMessages();
        if (closed) {
            tab.root()->window()->grabWindow();
            QCOMPARE(census.made(), 0);
            QCOMPARE(census.destroyed(), 0);
            tab.root()->setVisible(true);
        }
        QTRY_COMPARE(tab.bubbles(), after);

        const DelegateTurnover::Count count = turnover.since(tab.rows());
        QCOMPARE(count.made, made);
        QCOMPARE(count.dropped, dropped);
        QTRY_COMPARE(census.destroyed(), count.droppedObjects);
        QCOMPARE(census.made(), count.madeObjects);
        if (toNewest) {
            QTRY_VERIFY(thread->property("atYEnd").toBool());
            return;
        }
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (QQuickItem *row = turnover.before().at(i); row && inView.at(i))
                QCOMPARE(row->mapToItem(thread, QPointF()).y(), places.at(i));
        }
    }

    // Names and texts from the database hold whatever their writer put
    // there; markup in them is shown as written, never drawn.
    void databaseTextsAreDrawnAsPlainText()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        const QString markup
            = R"(<img src="file:///usr/share/pixmaps/debian-logo.png"><font color=red size=7>x</font>)";
        const qint64 chat = f.db->addChat("iMessage;+;markup", "Group " + markup);
        f.db->text("<b>bold?</b>", f.db->addHandle("<i>sender</i>@example.org"), {chat});
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        QCOMPARE(tab.text("conversationName"), "Group " + markup);
        QCOMPARE(tab.text("replyPlaceholder"), "Reply to Group " + markup);
        QCOMPARE(tab.text("senderName"), "<i>sender</i>@example.org");
        QList<QQuickItem *> texts;
        collectTexts(tab.root(), texts);
        int withMarkup = 0;
        for (QQuickItem *text : texts) {
            if (!text->property("text").toString().contains(u'<'))
                continue;
            ++withMarkup;
            QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
        }
        QCOMPARE(withMarkup, 5); // name, initials, placeholder, sender, bubble
        tab.render("messages-markup");
    }

    // A bubble lays out at most what three lines can show, however long
    // the message.
    void aLongMessageIsCutBeforeItIsLaidOut()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        QString text;
        for (int i = 0; text.size() < (4 << 20); ++i)
            text += QStringLiteral("word%1 ").arg(i);
        f.db->text(text, f.ada);
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        const QStringList bubbles = tab.bubbles();
        QCOMPARE(bubbles.size(), 1);
        QCOMPARE(bubbles.first().size(), MessageRowRules::maxShownCharacters);
        QVERIFY(text.startsWith(bubbles.first()));
        QVERIFY(tab.visible("bubble")->property("height").toDouble() < 80);
    }

    void theReplyRowShowsWhereMessagesCanBeSent()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        f.db->text("hi", f.ada);
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        QQuickItem *field = tab.visible("replyField");
        QVERIFY(field);
        QCOMPARE(tab.text("replyPlaceholder"), "Reply to Ada Lovelace");
        tab.render("messages-reply");
        field->forceActiveFocus();
        for (char key : QByteArray("on my way"))
            QTest::keyClick(field->window(), key);
        QTest::keyClick(field->window(), Qt::Key_Return);
        QTRY_COMPARE(f.sender.replies.size(), 1);
        QCOMPARE(f.sender.replies.first().text, "on my way");
        QCOMPARE(f.sender.replies.first().handle, "ada@example.org");
    }
};

VANTO_TEST_MAIN(MessagesViewTest)
#include "MessagesViewTest.moc"
