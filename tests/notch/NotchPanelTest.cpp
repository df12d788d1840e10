#include "notch/NotchPanel.h"
#include "notch/NotchDrawnOutline.h"
#include "platform/PanelWindowPort.h"

#include <QPaintEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window system as the panel sees it, without a compositor unless told.
class RecordingPanelWindows final : public PanelWindowPort {
public:
    void preparePanel(QWindow &) override { }
    void prepareOverlay(QWindow &) override { }
    void setInputRegion(QWindow &, const QRegion &) override { }
    void setVisibleRegion(QWindow &, const std::optional<QRegion> &region) override
    {
        visibleRegion = region;
    }
    bool hasCompositor() const override { return compositor; }
    void takeFocus(QWindow &) override { ++focusTaken; }
    void giveBackFocus(QWindow &) override { }

    bool compositor = false;
    int focusTaken = 0;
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

// A panel holding one control made from QML, filling the panel.
struct ControlFixture {
    RecordingPanelWindows windows;
    QQmlEngine engine;
    QByteArray qml;
    NotchPanel panel {Rect {600, 0, 300, 100}, windows, [this](QQuickItem *root) {
                          engine.addImportPath(QStringLiteral("qrc:/"));
                          QQmlComponent component(&engine);
                          component.setData(qml, QUrl());
                          auto *item
                              = qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext()));
                          if (!item)
                              qFatal("%s", qPrintable(component.errorString()));
                          item->setParentItem(root);
                          item->setParent(root);
                          component.completeCreate();
                          return item;
                      }};

    explicit ControlFixture(QByteArray source) : qml(std::move(source)) { }

    // A click as a hand makes it: the press and the release in turns of their own.
    void click(QPoint at)
    {
        QTest::mousePress(&panel.window(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QTest::mouseRelease(&panel.window(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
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

    // Text fields take the focus on the press or, in a scroll view, on the
    // release; either way the click hands the panel the keyboard. A click
    // anywhere else leaves the keyboard where it was.
    void clickingATextFieldTakesTheKeyboard_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<int>("focusTaken");
        QTest::newRow("field taking the focus on the press")
            << QByteArray("import QtQuick.Controls\nTextField { anchors.fill: parent }") << 1;
        QTest::newRow("field taking the focus on the release") << QByteArray(
            "import QtQuick\nTextInput { anchors.fill: parent; MouseArea { anchors.fill: parent;"
            " onReleased: parent.forceActiveFocus() } }") << 1;
        QTest::newRow("note editor in a scroll view")
            << QByteArray("import QtQuick.Controls\nScrollView { anchors.fill: parent; TextArea {} }") << 1;
        QTest::newRow("button") << QByteArray("import QtQuick.Controls\nButton { anchors.fill: parent }")
                                << 0;
    }

    void clickingATextFieldTakesTheKeyboard()
    {
        QFETCH(QByteArray, qml);
        QFETCH(int, focusTaken);
        ControlFixture f(qml);
        f.panel.setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel.window()));
        QWindow elsewhere;
        elsewhere.setGeometry(0, 300, 100, 100);
        elsewhere.show();
        elsewhere.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        f.click({150, 50});
        QCOMPARE(f.windows.focusTaken, focusTaken);
    }

    // A tooltip reaching past the outline shows whole: the window's cut
    // takes it in while it shows.
    void popupsShowBeyondTheOutline()
    {
        ControlFixture f("import QtQuick\nimport Vanto.Shared\nItem { anchors.fill: parent\n"
                         "Item { x: 20; y: 60; width: 40; height: 10\n"
                         "NotchToolTip { objectName: \"tip\"; text: \"Open Files\" } } }");
        f.panel.setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel.window()));
        const QRegion outline = f.windows.visibleRegion.value_or(QRegion());
        QVERIFY(!outline.contains(QPoint(40, 50)));
        auto *tip = f.panel.window().contentItem()->findChild<QObject *>("tip");
        QVERIFY(tip);
        tip->setProperty("shown", true);
        QTRY_VERIFY(f.windows.visibleRegion.value_or(QRegion()).contains(QPoint(40, 50)));
        tip->setProperty("shown", false);
        QTRY_COMPARE(f.windows.visibleRegion.value_or(QRegion()), outline);
    }

    // Closing the island is the pointer leaving it, for hover and tooltips.
    void closingEndsTheHover()
    {
        ControlFixture f("import QtQuick\nMouseArea { anchors.fill: parent; hoverEnabled: true }");
        f.panel.setAcceptsMouse(true, Rect {600, 0, 300, 100});
        f.panel.setShown(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel.window()));
        QQuickItem *area = f.panel.window().contentItem()->childItems().constFirst();
        QTest::mouseMove(&f.panel.window(), {140, 50});
        QTest::mouseMove(&f.panel.window(), {150, 50});
        QTRY_VERIFY(area->property("containsMouse").toBool());
        f.panel.setAcceptsMouse(false, {});
        QVERIFY(!area->property("containsMouse").toBool());
    }
};

VANTO_TEST_MAIN(NotchPanelTest)
#include "NotchPanelTest.moc"
