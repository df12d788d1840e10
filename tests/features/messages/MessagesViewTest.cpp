#include "MessagesFixture.h"
#include "fakes/QuickItems.h"
#include "features/messages/MessagesFeature.h"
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

    QQuickItem *visible(const QString &name) const { return findVisibleItem(m_root.get(), name); }
    QString text(const QString &name) const
    {
        QQuickItem *item = visible(name);
        return item ? item->property("text").toString() : QString();
    }
    QStringList bubbles() const
    {
        QStringList texts;
        QQuickItem *thread = visible("thread");
        if (!thread)
            return texts;
        QList<QQuickItem *> rows = thread->property("contentItem").value<QQuickItem *>()->childItems();
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        for (QQuickItem *row : rows) {
            if (QQuickItem *label = findVisibleItem(row, "bubbleText"))
                texts << label->property("text").toString();
        }
        return texts;
    }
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
        QCOMPARE(tab.text("senderName"), "Ada Lovelace");
        tab.render("messages-group");
        tab.click(tab.visible("previousConversation"));
        QTRY_COMPARE(tab.text("conversationName"), "+447700900123");
    }

    void statesSayWhyThereIsNoConversation()
    {
        FeatureFixture f;
        f.settings.setShowsMessages(false);
        {
            MessagesTabWindow tab(f.registry);
            QCOMPARE(tab.text("title"), "Messages is off");
            tab.click(tab.visible("actionButton"));
            QVERIFY(f.settings.showsMessages());
            f.feature.startUp(Feature::StartUpStep::Messages);
            QTRY_COMPARE(tab.text("title"), "No new messages");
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

    void theReplyRowShowsWhereMessagesCanBeSent()
    {
        FeatureFixture f;
        f.feature.startUp(Feature::StartUpStep::Messages);
        f.db->text("hi", f.ada);
        f.feature.service().checkForNewMessages();
        MessagesTabWindow tab(f.registry);
        QQuickItem *field = tab.visible("replyField");
        QVERIFY(field);
        QCOMPARE(field->property("placeholderText"), "Reply to Ada Lovelace");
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
