/*
 * Checks how the notch header model derives its state from an island view model and an island
 * registry. The unread dot comes from the registry's unread flag together with the island's
 * selected tab. A change of tab animates only when it is made through the header's own select().
 * The settings button calls whatever callback the registry holds at that moment. Each test builds
 * a fresh Header fixture, so no state carries over between tests.
 */
#include "notch/NotchHeaderModel.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchViewModel.h"
#include "shared/Motion.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Members are constructed in declaration order, so the clock and reduce-motion fakes exist before
// the island view model that takes them, and the island and registry exist before the header that
// reads both.
struct Header {
    FakeClock clock;
    FakeReduceMotion motion;
    NotchViewModel island {clock, motion};
    IslandRegistry registry;
    NotchHeaderModel header {island, registry};
};

}

class NotchHeaderModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unreadDotShowsWhileAnotherTabIsSelected_data()
    {
        QTest::addColumn<bool>("hasUnread");
        QTest::addColumn<NotchTab>("selected");
        QTest::addColumn<bool>("dot");
        // The dot shows only when there are unread messages and a tab other than Messages is
        // selected. Home stands in for any such tab.
        QTest::newRow("unread, home") << true << NotchTab::Home << true;
        QTest::newRow("unread, messages") << true << NotchTab::Messages << false;
        QTest::newRow("read, home") << false << NotchTab::Home << false;
        QTest::newRow("read, messages") << false << NotchTab::Messages << false;
    }

    void unreadDotShowsWhileAnotherTabIsSelected()
    {
        QFETCH(bool, hasUnread);
        QFETCH(NotchTab, selected);
        QFETCH(bool, dot);
        Header h;
        h.registry.setHasUnreadMessages(hasUnread);
        h.island.setSelectedTab(selected);
        QCOMPARE(h.header.showsUnreadDot(), dot);
    }

    void selectingMessagesHidesTheDotAtOnce()
    {
        Header h;
        h.registry.setHasUnreadMessages(true);
        // The spy is attached after the unread flag is set, so it counts only the change caused by
        // selecting Messages. A count of exactly 1 means a single emission.
        QSignalSpy dot(&h.header, &NotchHeaderModel::showsUnreadDotChanged);
        h.header.select(NotchTab::Messages);
        QCOMPARE(dot.count(), 1);
        QVERIFY(!h.header.showsUnreadDot());
    }

    void onlyAClickAnimatesTheSelection_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("duration");
        // A header click takes the tab-selection spring duration. With reduce motion on, it falls
        // back to the shared duration instead.
        QTest::newRow("spring") << false << Motion::tabSelectionDuration();
        QTest::newRow("reduce motion") << true << Motion::sharedDuration();
    }

    void onlyAClickAnimatesTheSelection()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(int, duration);
        Header h;
        h.motion.set(reduceMotion);
        bool animatedWhenSeen = false;
        // The lambda records animatesSelection() at the moment selectedTabChanged fires, which is
        // when a view bound to the header would read it.
        connect(&h.header, &NotchHeaderModel::selectedTabChanged, this,
            [&] { animatedWhenSeen = h.header.animatesSelection(); });

        h.header.select(NotchTab::Clipboard);
        QCOMPARE(h.island.selectedTab(), NotchTab::Clipboard);
        QVERIFY(animatedWhenSeen);
        QCOMPARE(h.header.selectionDuration(), duration);

        // A tab set directly on the island, not through the header, is reported as not animated
        // and with a duration of 0.
        h.island.setSelectedTab(NotchTab::Shelf);
        QVERIFY(!animatedWhenSeen);
        QCOMPARE(h.header.selectionDuration(), 0);
    }

    void settingsButtonOpensTheSettingsWindow()
    {
        Header h;
        h.header.openSettingsWindow(); // nothing wired yet: nothing happens
        int opened = 0;
        h.registry.setOpenSettingsWindow([&] { ++opened; });
        h.header.openSettingsWindow();
        QCOMPARE(opened, 1);
    }

    // Reads each tab's symbolName from the QVariantMap entries that tabs() returns, and checks the
    // six of them in header order.
    void tabsAreTheSixInHeaderOrder()
    {
        Header h;
        QStringList symbols;
        for (const QVariant &tab : h.header.tabs())
            symbols << tab.toMap().value("symbolName").toString();
        QCOMPARE(symbols,
            QStringList({"house.fill", "message.fill", "tray.full.fill", "doc.on.clipboard.fill", "checklist",
                "timer"}));
    }
};

VANTO_TEST_GUILESS_MAIN(NotchHeaderModelTest)
#include "NotchHeaderModelTest.moc"
