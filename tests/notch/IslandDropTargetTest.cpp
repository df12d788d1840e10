/*
 * Tests how IslandDropTarget filters dropped URLs and chooses the drop action. localFiles keeps
 * only file URLs on this host, in their original order. dropAction picks the action taken from
 * those offered. accepts and drop follow that choice, and a successful drop emits filesDropped
 * once and switches the island to the Shelf tab. The island view model gets a fake clock and a
 * fake reduce-motion setting.
 */
#include "notch/IslandDropTarget.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/NotchViewModel.h"

#include <QSignalSpy>
#include <QTest>

using Urls = QList<QUrl>;

class IslandDropTargetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsOnlyLocalFilesInOrder_data()
    {
        QTest::addColumn<Urls>("dropped");
        QTest::addColumn<Urls>("files");
        // The percent-encoded space in b is compared as given, so localFiles must not change the
        // encoding.
        const QUrl a("file:///home/me/a.png"), b("file:///tmp/b%20c.pdf"), c("file:///d");
        QTest::newRow("local files") << Urls {a, b, c} << Urls {a, b, c};
        QTest::newRow("web links left out")
            << Urls {QUrl("https://example.com/x.png"), a, QUrl("http://example.com/"), b} << Urls {a, b};
        QTest::newRow("another host left out") << Urls {QUrl("file://otherhost/share/x"), a} << Urls {a};
        // A localhost host counts as this machine and comes back with the host removed.
        QTest::newRow("localhost is this host")
            << Urls {QUrl("file://localhost/tmp/x")} << Urls {QUrl("file:///tmp/x")};
        // An empty file path, other schemes and an invalid URL are all dropped, so the result is
        // empty.
        QTest::newRow("no path, other schemes, invalid")
            << Urls {QUrl("file://"), QUrl("smb://host/x"), QUrl("mailto:me@example.com"), QUrl()} << Urls {};
        QTest::newRow("nothing") << Urls {} << Urls {};
    }

    void keepsOnlyLocalFilesInOrder()
    {
        QFETCH(Urls, dropped);
        QFETCH(Urls, files);
        QCOMPARE(IslandDropTarget::localFiles(dropped), files);
    }

    void dropSendsTheFilesToTheShelfAndShowsItsTab()
    {
        FakeClock clock;
        FakeReduceMotion motion;
        NotchViewModel island(clock, motion);
        island.setSelectedTab(NotchTab::Timer);
        IslandDropTarget target(island);
        QSignalSpy dropped(&target, &IslandDropTarget::filesDropped);
        const Urls files {QUrl("file:///a"), QUrl("file:///b"), QUrl("file:///c")};

        // The web link among the three files is left out of the emitted list.
        QVERIFY(target.drop({files[0], files[1], QUrl("https://example.com/"), files[2]}, Qt::CopyAction));

        QCOMPARE(dropped.count(), 1);
        // filesDropped carries one argument, the filtered list in drop order.
        QCOMPARE(dropped.first().first().value<Urls>(), files);
        QCOMPARE(island.selectedTab(), NotchTab::Shelf);
    }

    // A drop taken as a move lets a file manager delete the original.
    void dropsAreTakenAsCopiesNeverAsMoves_data()
    {
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<Qt::DropAction>("taken");
        // Copy is preferred over link. When only move is offered, the drop is ignored rather than
        // taken as a move.
        QTest::newRow("a file manager's copy, move or link")
            << (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) << Qt::CopyAction;
        QTest::newRow("copy or move") << (Qt::CopyAction | Qt::MoveAction) << Qt::CopyAction;
        QTest::newRow("link or move") << (Qt::LinkAction | Qt::MoveAction) << Qt::LinkAction;
        QTest::newRow("copy only") << Qt::DropActions(Qt::CopyAction) << Qt::CopyAction;
        QTest::newRow("move only") << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction;
        QTest::newRow("nothing") << Qt::DropActions() << Qt::IgnoreAction;
    }

    void dropsAreTakenAsCopiesNeverAsMoves()
    {
        QFETCH(Qt::DropActions, offered);
        QFETCH(Qt::DropAction, taken);
        FakeClock clock;
        FakeReduceMotion motion;
        NotchViewModel island(clock, motion);
        IslandDropTarget target(island);
        QSignalSpy dropped(&target, &IslandDropTarget::filesDropped);
        const Urls files {QUrl("file:///a")};

        QCOMPARE(IslandDropTarget::dropAction(offered), taken);
        // Any drop that maps to IgnoreAction must be refused by accepts and by drop, and must emit
        // nothing.
        const bool refused = taken == Qt::IgnoreAction;
        QCOMPARE(target.accepts(files, offered), !refused);
        QCOMPARE(target.drop(files, offered), !refused);
        QCOMPARE(dropped.count(), refused ? 0 : 1);
    }

    void dropWithoutLocalFilesIsRefused()
    {
        FakeClock clock;
        FakeReduceMotion motion;
        NotchViewModel island(clock, motion);
        island.setSelectedTab(NotchTab::Notes);
        IslandDropTarget target(island);
        QSignalSpy dropped(&target, &IslandDropTarget::filesDropped);
        const Urls links {QUrl("https://example.com/"), QUrl("file://otherhost/x")};

        QVERIFY(!target.accepts(links, Qt::CopyAction));
        QVERIFY(!target.drop(links, Qt::CopyAction));

        QCOMPARE(dropped.count(), 0);
        // A refused drop also leaves the selected tab unchanged.
        QCOMPARE(island.selectedTab(), NotchTab::Notes);
    }
};

VANTO_TEST_GUILESS_MAIN(IslandDropTargetTest)
#include "IslandDropTargetTest.moc"
