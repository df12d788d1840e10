#include "WholeIsland.h"

#include <QFile>

// The Home tab inside the whole island, with the cards the other features
// lend it, through changes made while the island is closed.
class IslandHomeTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The second row switched on while the tab was hidden, the island
    // growing by it as the settings window does: on the next open it sits
    // under the top row, whole, with its parts where they belong.
    void aSecondRowSwitchedOnWhileClosedIsPlacedOnTheNextOpen_data()
    {
        QTest::addColumn<bool>("search");
        QTest::newRow("shortcuts alone") << false;
        QTest::newRow("search bar and shortcuts") << true;
    }

    void aSecondRowSwitchedOnWhileClosedIsPlacedOnTheNextOpen()
    {
        QFETCH(bool, search);
        WholeIsland w;
        w.showOpen(NotchTab::Home);
        w.island.collapse();
        w.clock.advance(1);
        QTRY_VERIFY(!findItem(w.view, "content")->isVisible());
        w.settle();

        w.settings.setShowsSearchBar(search);
        w.settings.setShowsAppShortcuts(true);
        w.island.setOpenSize({620, w.island.notchSize().height() + w.settings.expandedContentHeight()});
        w.settle();
        const QString app = w.home.filePath("app.desktop");
        QFile entry(app);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=App\nExec=/usr/bin/true\n");
        entry.close();
        w.settings.setAppShortcutPaths({app});
        w.settle();

        w.island.expand();
        w.clock.advance(1);
        QTRY_VERIFY(findVisibleItem(w.view, "shortcut"));
        w.settle();
        QQuickItem *row = findVisibleItem(w.view, "secondRow");
        QQuickItem *clock = findVisibleItem(w.view, "clockColumn");
        QQuickItem *icons = findVisibleItem(w.view, "appShortcuts");
        QVERIFY(row && clock && icons);
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF clockBox = clock->mapRectToScene(QRectF(0, 0, clock->width(), clock->height()));
        const QRectF iconsBox = icons->mapRectToScene(QRectF(0, 0, icons->width(), icons->height()));
        QCOMPARE(row->height(), 28.0);
        QCOMPARE_GE(rowBox.top(), clockBox.bottom());
        if (search)
            QCOMPARE(iconsBox.right(), rowBox.right());
        else
            QCOMPARE_LT(qAbs(iconsBox.center().x() - rowBox.center().x()), 1.0);
    }
};

VANTO_TEST_MAIN(IslandHomeTabTest)
#include "IslandHomeTabTest.moc"
