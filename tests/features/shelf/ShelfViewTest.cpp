/*
 * Tests the shelf's QML tab and its feature wiring. ShownTab builds ShelfFeature over fakes and
 * the real zip and conversion pieces, loads the tab component the registry names, and shows it in
 * a 456×90 window. Tests then act on the real scene, finding items by object name through
 * findVisibleItem and findItem. The shelf is changed through the service, and the view is polled
 * with QTRY macros because it updates later. The hiding tests make the root invisible, then count
 * created objects and notify signals to check that a hidden tab does nothing until it is shown
 * again.
 */
#include "fakes/FakeClock.h"
#include "fakes/FakeContextMenu.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeFileShare.h"
#include "fakes/FakeScreenshotSource.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeThumbnails.h"
#include "fakes/ObjectCensus.h"
#include "fakes/QuickItems.h"
#include "features/shelf/ShelfFeature.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"
#include "shared/AppSettings.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// The feature over in-memory ports and its tab, as the registry names it, in
// a window of the open island's content size.
struct ShownTab {
    // These members are declared before feature, which is built from them, so they exist when it
    // is built and are destroyed after it.
    FakeClock clock;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    NotchAlertCenter alerts {clock};
    FakeThumbnails thumbnails;
    FakeScreenshotSource screenshots;
    FakeFileShare workspace;
    FakeContextMenu menu;
    LibarchiveZip archiver;
    NoReplaceConversionFiles conversionFiles;
    FakeSound sound;
    IslandRegistry registry;
    ShelfFeature feature {registry, settings, alerts,
        {defaults, thumbnails, screenshots, workspace, menu, archiver, conversionFiles, sound}};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // The registry is attached to the engine before the tab's file is compiled. If create fails,
    // the run stops with the component's errors.
    ShownTab()
    {
        registry.attach(engine);
        QQmlComponent component(&engine, registry.tabView(NotchTab::Shelf));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        // The window and the root both take the island's content size, so the layout matches the
        // open island.
        window.resize(456, 90);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(456, 90));
        window.show();
        // Mouse clicks and window grabs need a shown window, so the run stops if it never appears.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The window was never exposed");
    }
    // The root item is deleted in the body, before any member is destroyed.
    ~ShownTab() { root.reset(); }

    QQuickItem *visible(const QString &name) const { return findVisibleItem(root.get(), name); }

    // Only visible children of the list's contentItem that carry an itemId count as tiles. They
    // are sorted by x, so the order matches what is on screen rather than child order. If the list
    // is not visible, the result is empty.
    QList<QQuickItem *> tiles() const
    {
        QList<QQuickItem *> found;
        auto *list = visible("tiles");
        if (!list)
            return found;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems()) {
            if (child->property("itemId").isValid() && child->isVisible())
                found << child;
        }
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        return found;
    }

    QStringList tileNames() const
    {
        QStringList names;
        for (QQuickItem *tile : tiles())
            names << tile->property("name").toString();
        return names;
    }

    // Clicks the item's centre, mapped into window coordinates.
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(
            &window, button, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

// Local file URLs under /s/ for plain names.
QList<QUrl> shelfFiles(const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names)
        urls << QUrl::fromLocalFile("/s/" + name);
    return urls;
}

}

class ShelfViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds the feature without a view. Screenshot watching must not follow the setting before
    // the Screenshots start-up step. After that step, a change is applied on a later event-loop
    // turn rather than inside the setter. Files dropped on the registry land in the service.
    void screenshotStepFollowsTheSetting()
    {
        FakeClock clock;
        FakeDefaultsStore defaults;
        AppSettings settings(defaults, false);
        NotchAlertCenter alerts(clock);
        FakeThumbnails thumbnails;
        FakeScreenshotSource screenshots;
        FakeFileShare workspace;
        FakeContextMenu menu;
        LibarchiveZip archiver;
        NoReplaceConversionFiles conversionFiles;
        FakeSound sound;
        IslandRegistry registry;
        ShelfFeature feature(registry, settings, alerts,
            {defaults, thumbnails, screenshots, workspace, menu, archiver, conversionFiles, sound});
        QCOMPARE(registry.tabView(NotchTab::Shelf).fileName(), "ShelfView.qml");

        // Only the Clipboard step has run, so toggling the setting must leave screenshots idle.
        feature.startUp(Feature::StartUpStep::Clipboard);
        settings.setAddsScreenshotsToShelf(false);
        settings.setAddsScreenshotsToShelf(true);
        QCoreApplication::processEvents();
        QVERIFY2(!screenshots.isRunning(), "followed before its step");
        feature.startUp(Feature::StartUpStep::Screenshots);
        QVERIFY(screenshots.isRunning());
        settings.setAddsScreenshotsToShelf(false);
        QVERIFY2(screenshots.isRunning(), "applied inside the setter");
        QCoreApplication::processEvents();
        QVERIFY(!screenshots.isRunning());
        settings.setAddsScreenshotsToShelf(true);
        QCoreApplication::processEvents();
        QVERIFY(screenshots.isRunning());

        registry.receiveDroppedFiles(shelfFiles({"a.png"}));
        QCOMPARE(feature.service().urls(), shelfFiles({"a.png"}));
    }

    // An empty shelf shows the drop area and no share or clear buttons.
    void emptyShelfShowsTheDropArea()
    {
        ShownTab t;
        QVERIFY(t.visible("emptyState"));
        QVERIFY(!t.visible("share"));
        QVERIFY(!t.visible("clearShelf"));
    }

    // One file shows its tile and the share button, but no Drag all tile.
    void oneFileHasNoDragAllTile()
    {
        ShownTab t;
        t.feature.service().add(shelfFiles({"a.png"}));
        QTRY_COMPARE(t.tileNames(), QStringList {"a.png"});
        QVERIFY(!t.visible("emptyState"));
        QVERIFY(!t.visible("dragAll"));
        QVERIFY(t.visible("share"));
    }

    // With two files, the Drag all tile sits left of the first tile, its label counts the files,
    // and its drag source carries all of them in shelf order.
    void twoFilesAreLedByDragAll()
    {
        ShownTab t;
        t.feature.service().add(shelfFiles({"a.png", "b.txt"}));
        QTRY_COMPARE(t.tileNames(), (QStringList {"a.png", "b.txt"}));
        auto *dragAll = t.visible("dragAll");
        QVERIFY(dragAll);
        QCOMPARE(findItem(dragAll, "label")->property("text"), "Drag all 2");
        QVERIFY(dragAll->mapToScene({}).x() < t.tiles().first()->mapToScene({}).x());
        QCOMPARE(findItem(dragAll, "dragSource")->property("urls").value<QList<QUrl>>(),
            shelfFiles({"a.png", "b.txt"}));
    }

    // Labels fit their 64 points: the count of "Drag all" and a long name's
    // extension stay in sight, and a folder given with a trailing "/" shows
    // its name.
    void labelsKeepWhatMatters_data()
    {
        // Each row gives the files, which label to check, and text that must appear in that label.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("kept");
        QTest::newRow("two files") << QStringList {"a.png", "b.png"} << "dragAll"
                                   << "Drag all 2";
        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve << QString("f%1.png").arg(i);
        QTest::newRow("twelve files") << twelve << "dragAll"
                                      << "Drag all 12";
        QTest::newRow("long name") << QStringList {"Screenshot 2026-03-02 at 09.41.17.png"} << "name"
                                   << ".png";
        // The folder URL ends in "/", yet its name must still be shown.
        QTest::newRow("folder with a trailing slash") << QStringList {"Project/"} << "name"
                                                      << "Project";
    }

    void labelsKeepWhatMatters()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, label);
        QFETCH(QString, kept);
        ShownTab t;
        t.feature.service().add(shelfFiles(names));
        QTRY_VERIFY(!t.tiles().isEmpty());
        QQuickItem *text = label == "dragAll" ? findItem(t.visible("dragAll"), "label")
                                              : findItem(t.tiles().first(), "name");
        // Besides holding the kept text, the label must report no truncation and fit within its
        // own width.
        QVERIFY(text->property("text").toString().contains(kept));
        QVERIFY(!text->property("truncated").toBool());
        QVERIFY(text->property("contentWidth").toReal() <= text->width());
    }

    // Past five files the row scrolls: a mouse wheel turned down, with or
    // without Shift, or tilted right moves it on; turned up, back.
    void wheelScrollsTheRow_data()
    {
        // 120 is one wheel notch, in eighths of a degree. Each row's angle must move the row on,
        // and its negation must move it back.
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("wheel down") << QPoint(0, -120) << Qt::KeyboardModifiers();
        QTest::newRow("shift and wheel down") << QPoint(0, -120) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("tilted right") << QPoint(-120, 0) << Qt::KeyboardModifiers();
    }

    void wheelScrollsTheRow()
    {
        QFETCH(QPoint, angle);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        ShownTab t;
        // Ten tiles overflow the 456-wide row, so it can scroll.
        t.feature.service().add(shelfFiles({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}));
        QTRY_VERIFY(!t.tiles().isEmpty());
        QQuickItem *row = t.visible("tiles");
        // The wheel is sent at the row's centre in scene coordinates, which match window
        // coordinates here.
        const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        const auto turn = [&](QPoint by) {
            QWheelEvent wheel(at, at, {}, by, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&t.window, &wheel);
        };
        turn(angle);
        QTRY_VERIFY(row->property("contentX").toReal() > 0);
        // Waiting until the row stops moving keeps the first turn's motion from mixing with the
        // turns back.
        QTRY_VERIFY(!row->property("moving").toBool());
        // Ten turns back are far more than undo one, so the row must stop at its start, 0, rather
        // than go past it.
        for (int i = 0; i < 10; ++i)
            turn(-angle);
        QTRY_COMPARE(row->property("contentX").toReal(), 0.0);
    }

    // A left click on the tile's drag source opens the file. A right click shows the conversion
    // menu and does not call the workspace again.
    void clickOpensAndRightClickOffersConversions()
    {
        ShownTab t;
        t.feature.service().add(shelfFiles({"Shot.png"}));
        QTRY_COMPARE(t.tiles().size(), 1);
        auto *source = findItem(t.tiles().first(), "dragSource");
        QCOMPARE(source->property("urls").value<QList<QUrl>>(), shelfFiles({"Shot.png"}));

        t.click(source);
        QCOMPARE(t.workspace.calls.size(), 1);
        QCOMPARE(t.workspace.calls.first().first, "open");

        t.click(source, Qt::RightButton);
        QCOMPARE(t.menu.titles(), (QStringList {"Convert to JPEG", "Resize to 50%", "Compress (ZIP)"}));
        QCOMPARE(t.workspace.calls.size(), 1);
    }

    // The middle tile's remove button takes only b.png. Clear empties the service at once, while
    // the empty state appears once the view catches up.
    void removeTakesOnlyItsTileAndClearEmptiesTheShelf()
    {
        ShownTab t;
        t.feature.service().add(shelfFiles({"a.png", "b.png", "c.png"}));
        QTRY_COMPARE(t.tiles().size(), 3);

        t.click(findItem(t.tiles().at(1), "removeButton"));
        QTRY_COMPARE(t.tileNames(), (QStringList {"a.png", "c.png"}));

        t.click(t.visible("clearShelf"));
        QVERIFY(t.feature.service().items().isEmpty());
        QTRY_VERIFY(t.visible("emptyState"));
    }

    // With the island closed the row stays as it was; shown again, it takes
    // the new tile and keeps the tiles it had.
    void aHiddenRowMakesNoTilesUntilItShows()
    {
        // The row must neither build new tiles nor destroy old ones while hidden.
        ShownTab t;
        t.feature.service().add(shelfFiles({"a.png"}));
        QTRY_COMPARE(t.tileNames(), QStringList {"a.png"});
        QQuickItem *firstTile = t.tiles().first();
        t.root->setVisible(false);

        // The census counts objects made and destroyed under root from this point on.
        ObjectCensus census(t.root.get());
        t.feature.service().add(shelfFiles({"b.png", "c.txt"}));
        QTRY_COMPARE(t.feature.service().items().size(), 3);
        // Grabbing the window forces a render, so any pending work on the hidden row would run
        // before the counts are read.
        t.window.grabWindow();
        QCOMPARE(census.made(), 0);
        QCOMPARE(census.destroyed(), 0);

        t.root->setVisible(true);
        // Shown again, the new tiles appear without rebuilding the old ones: nothing is destroyed
        // and the first tile is the same object.
        QTRY_COMPARE(t.tileNames(), (QStringList {"a.png", "b.png", "c.txt"}));
        QCOMPARE(census.destroyed(), 0);
        QCOMPARE(t.tiles().first(), firstTile);
    }

    // With the island closed nothing the tab binds to changes as the shelf
    // does; shown again, its counts and empty state are those of the shelf.
    void aHiddenTabNotifiesNothingUntilItShows_data()
    {
        // A row gives the files shown, the change made while hidden, the names expected after it,
        // and the Drag all label, which is empty when no Drag all tile should show.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("dragAllLabel");
        QTest::newRow("added") << QStringList {"a.png"} << "add" << QStringList {"a.png", "b.png", "c.txt"}
                               << "Drag all 3";
        QTest::newRow("one removed") << QStringList {"a.png", "b.png"} << "remove" << QStringList {"b.png"}
                                     << QString();
        QTest::newRow("cleared") << QStringList {"a.png", "b.png"} << "clear" << QStringList {} << QString();
    }

    void aHiddenTabNotifiesNothingUntilItShows()
    {
        QFETCH(QStringList, shown);
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        QFETCH(QString, dragAllLabel);
        ShownTab t;
        ShelfService &shelf = t.feature.service();
        shelf.add(shelfFiles(shown));
        QTRY_COMPARE(t.tileNames(), shown);
        t.root->setVisible(false);

        // The view model is the one the tab's root exposes as its viewModel property.
        auto *viewModel = t.root->property("viewModel").value<ShelfViewModel *>();
        QVERIFY(viewModel);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = viewModel->metaObject();
        // A spy is put on every property of the view model that has a notify signal, found through
        // its meta-object, so no property needs listing by hand.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            if (meta->property(i).hasNotifySignal())
                spies.push_back(std::make_unique<QSignalSpy>(viewModel, meta->property(i).notifySignal()));
        }
        QVERIFY(!spies.empty());
        if (change == "add")
            shelf.add(shelfFiles({"b.png", "c.txt"}));
        else if (change == "remove")
            shelf.remove(shelf.items().first().id);
        else
            shelf.clear();
        // The service itself has changed, while the checks below require the view model to stay
        // silent.
        QCOMPARE(shelf.urls(), shelfFiles(after));
        for (const std::unique_ptr<QSignalSpy> &spy : spies)
            QVERIFY2(spy->isEmpty(), spy->signal().constData());

        t.root->setVisible(true);
        QTRY_COMPARE(t.tileNames(), after);
        // Once shown, the empty state, the share button and the Drag all tile follow the shelf as
        // it now is.
        QCOMPARE(bool(t.visible("emptyState")), after.isEmpty());
        QCOMPARE(bool(t.visible("share")), !after.isEmpty());
        auto *dragAll = t.visible("dragAll");
        QCOMPARE(bool(dragAll), !dragAllLabel.isEmpty());
        if (dragAll) {
            QCOMPARE(findItem(dragAll, "label")->property("text"), dragAllLabel);
            QCOMPARE(
                findItem(dragAll, "dragSource")->property("urls").value<QList<QUrl>>(), shelfFiles(after));
        }
    }

    // The tab asks for the tile's thumbnail on its own once the tile exists. Finishing that
    // request replaces the picture item's image with it.
    void thumbnailReplacesTheIconOnceMade()
    {
        ShownTab t;
        t.feature.service().add(shelfFiles({"a.png"}));
        QTRY_COMPARE(t.tiles().size(), 1);
        QTRY_COMPARE(t.thumbnails.requests, QStringList {"/s/a.png"});
        QImage thumbnail(88, 44, QImage::Format_RGB32);
        thumbnail.fill(Qt::magenta);

        t.thumbnails.finish("/s/a.png", thumbnail);

        auto *picture = findItem(t.tiles().first(), "picture");
        QTRY_COMPARE(picture->property("image").value<QImage>(), thumbnail);
    }
};

VANTO_TEST_MAIN(ShelfViewTest)
#include "ShelfViewTest.moc"
