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
        const QUrl a("file:///home/me/a.png"), b("file:///tmp/b%20c.pdf"), c("file:///d");
        QTest::newRow("local files") << Urls {a, b, c} << Urls {a, b, c};
        QTest::newRow("web links left out")
            << Urls {QUrl("https://example.com/x.png"), a, QUrl("http://example.com/"), b} << Urls {a, b};
        QTest::newRow("another host left out") << Urls {QUrl("file://otherhost/share/x"), a} << Urls {a};
        QTest::newRow("localhost is this host")
            << Urls {QUrl("file://localhost/tmp/x")} << Urls {QUrl("file:///tmp/x")};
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

        QVERIFY(target.drop({files[0], files[1], QUrl("https://example.com/"), files[2]}));

        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().value<Urls>(), files);
        QCOMPARE(island.selectedTab(), NotchTab::Shelf);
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

        QVERIFY(!target.accepts(links));
        QVERIFY(!target.drop(links));

        QCOMPARE(dropped.count(), 0);
        QCOMPARE(island.selectedTab(), NotchTab::Notes);
    }
};

QTEST_GUILESS_MAIN(IslandDropTargetTest)
#include "IslandDropTargetTest.moc"
