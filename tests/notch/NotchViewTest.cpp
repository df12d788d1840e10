/*
 * Renders the notch view from NotchViewHost in a real QQuickWindow and checks it through pixel
 * reads and synthetic input. ShownIsland builds the models the host needs, and show() creates the
 * view in a transparent 700 x 260 window. open() expands the view model and steps its clock, and
 * grab() reads the view back as ARGB32 so transparent pixels can be tested. Animations run on the
 * real clock, so checks after an open or resize poll with settles() or QTRY_ until drawing or item
 * properties reach their final values. init() rebuilds the models for each test, and cleanup()
 * drops the window before them.
 */
#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/QuickItems.h"
#include "notch/CompactActivityModel.h"
#include "notch/IslandContext.h"
#include "notch/IslandDropTarget.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewHost.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

#include <QMimeData>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A 700 x 260 panel; the island hangs from its top centre, x = 350.
const QSize shownPanelSize(700, 260);
constexpr int centre = 350;

// Members are built in declaration order and each takes references to earlier ones. Moving a
// member above what it depends on would hand it objects not yet constructed.
struct ShownIsland {
    FakeClock clock;
    FakeReduceMotion motion;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    NotchAlertCenter alerts {clock};
    IslandRegistry registry;
    NotchViewModel viewModel {clock, motion};
    CompactActivityModel compact {settings, alerts, registry, viewModel};
    IslandContext context {&viewModel};
    NotchViewHost host {viewModel, settings, compact, context, registry};
};

bool isIslandBlack(const QColor &c)
{
    // Tolerates a few units off opaque black: alpha 245 with channels 2, 2, 2 passes, and alpha
    // 230 fails.
    return c.alpha() >= 240 && c.red() <= 3 && c.green() <= 3 && c.blue() <= 3;
}

QString argb(const QColor &c)
{
    // Used only in failure messages, so a failed colour check prints the colour in #AARRGGBB form.
    return c.name(QColor::HexArgb);
}

}

class NotchViewTest : public QObject {
    Q_OBJECT

private:
    void show()
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(Qt::transparent);
        m_window->resize(shownPanelSize);
        // The view is created under the window's content item; m_view keeps it for grabs and item
        // lookups until cleanup clears it.
        m_view = m_island->host.create(m_engine, m_window->contentItem());
        QVERIFY(m_view);
        m_window->show();
        // Grabs and synthetic events need an exposed window; this waits until the window system
        // reports it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void open()
    {
        m_island->viewModel.expand();
        // Same step as the model-level tests: expand, then move the clock 0.1 s before the test
        // goes on.
        m_island->clock.advance(0.1);
    }

    // Open, with the content's reveal finished.
    void openFully()
    {
        open();
        // Opacity and scale both reach exactly 1.0 only once the reveal has finished, including
        // any overshoot of the scale.
        QTRY_VERIFY(item("content") && item("content")->opacity() == 1.0 && item("content")->scale() == 1.0);
    }

    // An item grab keeps the alpha channel that the offscreen window surface drops.
    QImage grab(const QString &name = {})
    {
        // The grab completes asynchronously. Up to 5 s is allowed for ready, and a timeout returns
        // an empty image.
        const QSharedPointer<QQuickItemGrabResult> result = m_view->grabToImage();
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return {};
        // ARGB32 makes each pixel's alpha readable directly, so transparent areas compare equal to
        // 0.
        const QImage image = result->image().convertToFormat(QImage::Format_ARGB32);
        // Saves a PNG only for named grabs and only when VANTO_RENDER_DIR is set.
        if (!name.isEmpty() && qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            image.save(qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + name + ".png");
        return image;
    }

    // The animations run in real time; wait until the drawn outline settles.
    bool settles(int x, int y, bool opaque)
    {
        // Treats alpha above 100 as drawn. Polls fresh grabs for up to 5 s and returns false if
        // the pixel never reaches the wanted state.
        return QTest::qWaitFor([&] { return (grab().pixelColor(x, y).alpha() > 100) == opaque; }, 5000);
    }

    QQuickItem *item(const QString &name) const { return findItem(m_view, name); }

    // Declared first so it is destroyed last, after the window and the island.
    QQmlEngine m_engine;
    std::unique_ptr<ShownIsland> m_island;
    std::unique_ptr<QQuickWindow> m_window;
    // Not owned here; it lives under the window's content item and is cleared in cleanup.
    QQuickItem *m_view = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Both are set before any QQuickWindow exists. The software renderer with an alpha buffer
        // lets grabs keep transparent pixels.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickWindow::setDefaultAlphaBuffer(true);
    }

    void init()
    {
        // Any warning during a test, such as a QML error, fails it.
        QTest::failOnWarning(QRegularExpression(".*"));
        m_island = std::make_unique<ShownIsland>();
        // The pixel coordinates below assume this 480 x 162 open size and the 40-point corner
        // radius.
        m_island->viewModel.setOpenSize({480, 162});
        m_island->settings.setCornerRadius(40);
    }

    void cleanup()
    {
        // The window, which holds the view, goes before the island so the view never outlives the
        // models it was created from.
        m_window.reset();
        m_view = nullptr;
        m_island.reset();
    }

    void rendersClosedAndOpenInEveryTheme_data()
    {
        QTest::addColumn<NotchTheme>("theme");
        // Each row is named by the theme's display name, which also names the saved PNGs.
        for (NotchTheme theme : {NotchTheme::classic, NotchTheme::aurora, NotchTheme::sunset,
                 NotchTheme::ocean, NotchTheme::candy, NotchTheme::lime, NotchTheme::liquidGlass})
            QTest::newRow(qPrintable(NotchThemes::displayName(theme))) << theme;
    }

    void rendersClosedAndOpenInEveryTheme()
    {
        QFETCH(NotchTheme, theme);
        m_island->settings.setTheme(theme);
        show();

        const QImage closed = grab(QStringLiteral("closed-%1").arg(QTest::currentDataTag()));
        QCOMPARE(closed.pixelColor(centre, 16), QColor(Qt::black));
        // x = 270 at y = 2 lies within the 185-wide notch (257.5 to 442.5) near its top edge, and
        // must still be black.
        QCOMPARE(closed.pixelColor(centre - 80, 2), QColor(Qt::black));
        QCOMPARE(closed.pixelColor(centre - 100, 16).alpha(), 0); // beside the notch
        QCOMPARE(closed.pixelColor(centre, 40).alpha(), 0); // below it: no shadow
        QCOMPARE(closed.pixelColor(centre - 200, 100).alpha(), 0);

        openFully();
        // The open outline is 480 wide, spanning x 110 to 590. The points 18 inside each side must
        // turn opaque before the grab.
        QVERIFY(settles(centre - 240 + 18, 100, true));
        QVERIFY(settles(centre + 240 - 18, 100, true));
        const QImage opened = grab(QStringLiteral("open-%1").arg(QTest::currentDataTag()));
        QVERIFY2(isIslandBlack(opened.pixelColor(centre, 2)), qPrintable(argb(opened.pixelColor(centre, 2))));
        // The open width reached; the glass is translucent.
        QVERIFY(opened.pixelColor(centre - 240 + 18, 100).alpha() > 100);
        QVERIFY(opened.pixelColor(centre + 240 - 18, 100).alpha() > 100);
        QCOMPARE(opened.pixelColor(centre - 240 - 40, 100).alpha(), 0); // beyond it and its shadow
        // 162 + 8 reads just below the open island's bottom edge. A shadow must show there and be
        // gone 45 points below.
        const QColor shadow = opened.pixelColor(centre, 162 + 8);
        QVERIFY2(shadow.alpha() > 10, qPrintable(argb(shadow)));
        QCOMPARE(opened.pixelColor(centre, 162 + 45).alpha(), 0);
    }

    void closedIslandWidensForItsCompactItem()
    {
        show();
        // With the plain 185-wide notch the left edge is at 257.5, so x 220 stays clear before any
        // alert.
        QVERIFY(settles(centre - 130, 16, false));
        m_island->alerts.show(NotchAlert::volume({0.5, false}), 1.5);
        QVERIFY(settles(centre - 150, 16, true)); // 317 wide: the left side reaches 350 - 158
        grab(QStringLiteral("closed-volume"));
        // The alert was shown for 1.5 s; moving the clock that far ends it, and the island narrows
        // back and clears x 200 again.
        m_island->clock.advance(1.5);
        QVERIFY(settles(centre - 150, 16, false));
    }

    // Made on the first open; a close only hides it, and the next open shows
    // the same content again.
    void contentIsMadeOnFirstOpenAndKept()
    {
        show();
        // No tab view exists before the first open.
        QVERIFY(!item("tabViews"));
        open();
        QTRY_VERIFY(item("tabViews"));
        QPointer<QQuickItem> tabView = item("tabViews");
        m_island->viewModel.collapse();
        m_island->clock.advance(1);
        // The QPointer would become null if the view were deleted; after the collapse it must only
        // be hidden.
        QTRY_VERIFY(!tabView->isVisible());
        QVERIFY(tabView);
        open();
        QTRY_VERIFY(tabView->isVisible());
        // The reopened content is the same object, not a newly made one.
        QCOMPARE(item("tabViews"), tabView.data());
    }

    void contentRevealsOrOnlyFades_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("startScale");
        QTest::newRow("reveal") << false << 0.96;
        QTest::newRow("reduce motion: fade") << true << 1.0;
    }

    void contentRevealsOrOnlyFades()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(double, startScale);
        m_island->motion.set(reduceMotion);
        show();
        // With motion on, the content starts at scale 0.96 and opacity 0. Under reduce motion only
        // opacity animates, so the scale is already 1.0.
        open(); // the reveal has started but not yet advanced a frame
        QCOMPARE(item("content")->opacity(), 0.0);
        QCOMPARE(item("content")->scale(), startScale);
        QTRY_COMPARE(item("content")->opacity(), 1.0);
        QTRY_COMPARE(item("content")->scale(), 1.0); // after the spring's slight overshoot
    }

    // Offered a copy or a move with the move proposed (Shift held, or a file
    // manager's default), the island takes a copy.
    void dropOnTheOpenIslandReachesTheShelf()
    {
        m_island->viewModel.setSelectedTab(NotchTab::Notes);
        show();
        openFully();
        QSignalSpy dropped(&m_island->host.dropTarget(), &IslandDropTarget::filesDropped);
        const QList<QUrl> files {QUrl("file:///tmp/a.png"), QUrl("file:///tmp/b.pdf"), QUrl("file:///tmp/c")};
        QMimeData data;
        // The web link among the URLs must not reach the shelf: the emitted list is the three file
        // URLs in their original order.
        data.setUrls({files[0], QUrl("https://example.com/"), files[1], files[2]});
        const QPoint at(centre, 100);
        const QColor plain = grab().pixelColor(centre, 100);

        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        // Qt proposes a move because Shift is held; the checks below show the island still answers
        // with a copy.
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(m_window.get(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QTRY_COMPARE(item("dropHighlight")->opacity(), 1.0);
        const QColor highlighted = grab(QStringLiteral("drop-highlight")).pixelColor(centre, 100);
        // Compares the same pixel before and during the drag: the highlight must raise its green
        // channel.
        QVERIFY2(highlighted.green() > plain.green(), qPrintable(argb(highlighted))); // the accent fill
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(m_window.get(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);

        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().value<QList<QUrl>>(), files);
        // The drop switches the selected tab from Notes, set before show(), to Shelf.
        QCOMPARE(m_island->viewModel.selectedTab(), NotchTab::Shelf);
    }

    void dropOfWebLinksOnlyIsRefused()
    {
        show();
        openFully();
        QSignalSpy dropped(&m_island->host.dropTarget(), &IslandDropTarget::filesDropped);
        QMimeData data;
        data.setUrls({QUrl("https://example.com/")});

        QDragEnterEvent enter(QPoint(centre, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        QDragMoveEvent move(QPoint(centre, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &move);
        // A drag carrying only non-file URLs is rejected at the move, shows no highlight and emits
        // nothing.
        QVERIFY(!move.isAccepted());
        QVERIFY(!item("dropHighlight")->isVisible());
        QCOMPARE(dropped.count(), 0);
    }

    void headerButtonsSelectTabsAndOpenSettings()
    {
        int opened = 0;
        // The settings button must call this hook; the counter shows it ran once.
        m_island->registry.setOpenSettingsWindow([&] { ++opened; });
        show();
        openFully();
        QQuickItem *clipboard = item("tab_doc.on.clipboard.fill");
        QVERIFY(clipboard);
        QTest::mouseClick(
            m_window.get(), Qt::LeftButton, {}, clipboard->mapToScene(QPointF(12, 11)).toPoint());
        QCOMPARE(m_island->viewModel.selectedTab(), NotchTab::Clipboard);

        QQuickItem *settings = item("settingsButton");
        QTest::mouseClick(
            m_window.get(), Qt::LeftButton, {}, settings->mapToScene(QPointF(12, 11)).toPoint());
        QCOMPARE(opened, 1);
    }

    // The pointer rests on a button, leaves the window (no move reaches it
    // outside) and comes back over the notch, which opens the island: the
    // button is not hovered, and its tooltip does not greet the open.
    void aButtonLeftBeforeTheCloseIsNotHoveredOnTheNextOpen()
    {
        show();
        openFully();
        QQuickItem *settings = item("settingsButton");
        // A move to where the pointer already is reaches no item.
        QTest::mouseMove(m_window.get(), QPoint(centre, 100));
        QTest::mouseMove(m_window.get(), settings->mapToScene(QPointF(12, 11)).toPoint());
        QTRY_VERIFY(settings->property("hovered").toBool());
        // The Leave event stands for the pointer leaving the window, so no move reaches the button
        // outside.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_window.get(), &leave);
        m_island->viewModel.collapse();
        m_island->clock.advance(1);
        QTRY_VERIFY(!item("content")->isVisible());

        const QPointF notch(centre, 10);
        // The pointer re-enters at the notch, 10 points below the top centre, without any move
        // over the button.
        QEnterEvent enter(notch, notch, m_window->mapToGlobal(notch));
        QCoreApplication::sendEvent(m_window.get(), &enter);
        openFully();
        // After the reopen the button must not keep the hover it had before the close.
        QVERIFY(!settings->property("hovered").toBool());
    }
};

VANTO_TEST_MAIN(NotchViewTest)
#include "NotchViewTest.moc"
