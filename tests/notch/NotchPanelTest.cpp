#include "notch/NotchPanel.h"
#include "notch/NotchDrawnOutline.h"
#include "platform/PanelWindowPort.h"

#include <QPaintEvent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window system as the panel sees it, without a compositor unless told.
class RecordingPanelWindows final : public PanelWindowPort {
public:
    void preparePanel(QWindow &) override { }
    void setInputRegion(QWindow &, const QRegion &) override { }
    void setVisibleRegion(QWindow &, const std::optional<QRegion> &region) override
    {
        visibleRegion = region;
    }
    bool hasCompositor() const override { return compositor; }
    void takeFocus(QWindow &) override { }
    void giveBackFocus(QWindow &) override { }

    bool compositor = false;
    std::optional<QRegion> visibleRegion;
};

// Where the panel hands the outline the views draw.
class OutlineHolder : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(NotchDrawnOutline *drawnOutline MEMBER outline)
public:
    using QQuickItem::QQuickItem;
    NotchDrawnOutline *outline = nullptr;
};

struct Fixture {
    RecordingPanelWindows windows;
    OutlineHolder *holder = nullptr;
    NotchPanel panel {Rect {600, 0, 700, 200}, windows, [this](QQuickItem *root) {
                          holder = new OutlineHolder(root);
                          return holder;
                      }};

    bool show()
    {
        panel.setShown(true);
        return QTest::qWaitForWindowExposed(&panel.window());
    }

    // Sets the outline as a view would and waits for the frame drawing it.
    bool drawOutline(double width, double height)
    {
        QSignalSpy frames(&panel.window(), &QQuickWindow::afterRendering);
        holder->outline->setWidth(width);
        holder->outline->setHeight(height);
        holder->outline->setTopCornerRadius(6);
        holder->outline->setBottomCornerRadius(10);
        return frames.wait(5000);
    }

    // Whether the panel takes a request from the window system to draw region.
    bool swallows(const QRegion &region)
    {
        QPaintEvent paint(region);
        paint.ignore();
        QCoreApplication::sendEvent(&panel.window(), &paint);
        return paint.isAccepted();
    }
};

}

class NotchPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Cut after the frame, the window would show what was under it where the
    // shape grew until the next frame.
    void cutsTheWindowToTheOutlineBeforeTheFrameDrawsIt()
    {
        Fixture f;
        QVERIFY(f.show());
        QRect cutWhenDrawn;
        connect(&f.panel.window(), &QQuickWindow::afterRendering, this, [&f, &cutWhenDrawn] {
            cutWhenDrawn = f.windows.visibleRegion.value_or(QRegion()).boundingRect();
        });
        QVERIFY(f.drawOutline(200, 32));
        QCOMPARE(cutWhenDrawn.height(), 32);
        QCOMPARE(cutWhenDrawn, f.windows.visibleRegion->boundingRect());
        QVERIFY(f.drawOutline(480, 150));
        QCOMPARE(cutWhenDrawn.height(), 150);
        QCOMPARE(cutWhenDrawn, f.windows.visibleRegion->boundingRect());
    }

    // The X server asks for the area a larger shape reveals, which the frame
    // has drawn; anything else, or asked again, is drawn as usual.
    void drawsWhatTheShapeRevealedOnce()
    {
        Fixture f;
        QVERIFY(f.show());
        QVERIFY(f.drawOutline(200, 32));
        const QRegion closed = *f.windows.visibleRegion;
        QVERIFY(f.drawOutline(480, 150));
        const QRect revealed = (*f.windows.visibleRegion - closed).boundingRect();
        QVERIFY(f.swallows(revealed));
        QVERIFY(!f.swallows(revealed));

        QVERIFY(f.drawOutline(600, 180));
        QVERIFY(!f.swallows(QRegion(0, 0, 700, 200)));
    }

    void shrinkingRevealsNothing()
    {
        Fixture f;
        QVERIFY(f.show());
        QVERIFY(f.drawOutline(480, 150));
        QVERIFY(f.drawOutline(200, 32));
        QVERIFY(!f.swallows(f.windows.visibleRegion->boundingRect()));
    }

    void withACompositorTheWindowIsWhole()
    {
        Fixture f;
        f.windows.compositor = true;
        Q_EMIT f.windows.compositorChanged();
        QVERIFY(f.show());
        QVERIFY(f.drawOutline(200, 32));
        QVERIFY(f.drawOutline(480, 150));
        QVERIFY(!f.windows.visibleRegion);
        QVERIFY(!f.swallows(QRegion(0, 0, 700, 150)));
    }
};

VANTO_TEST_MAIN(NotchPanelTest)
#include "NotchPanelTest.moc"
