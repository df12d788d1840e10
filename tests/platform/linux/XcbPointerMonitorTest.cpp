/*
 * Drives XcbPointerMonitor with XTest pointer input and records its globalEvent and localEvent
 * signals with QSignalSpy. init starts the monitor and parks the pointer at a known start point;
 * cleanup stops it, so each test begins from the same place. Positions come back as Point, with y
 * counted up from the screen bottom. The seen filter drops a stray report of the move to the start
 * point. A window of the test's own shows that events over it arrive as local events carrying the
 * window, not as global ones.
 */
#include "platform/linux/XcbPointerMonitor.h"
#include "XTestInput.h"
#include "platform/linux/XcbConnection.h"

#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(MouseEventKind)
Q_DECLARE_METATYPE(Point)

namespace {

// Xvfb's 1920x1080 screen: global y (up from the bottom) = 1080 - Qt y.
constexpr double screenHeight = 1080;
// Qt's (500, 500) in the monitor's coordinates: (500, 1080 - 500) = (500, 580).
const Point start {500, screenHeight - 500};

struct Seen {
    MouseEventKind kind;
    Point at;
};

// A late report of the move to the start position may still come in; it is
// not part of what a test did.
QList<Seen> seen(const QSignalSpy &spy)
{
    QList<Seen> events;
    for (const QList<QVariant> &arguments : spy) {
        const Seen event {arguments.at(0).value<MouseEventKind>(), arguments.at(1).value<Point>()};
        // Only a leading move to the start point is dropped; the same move later in the list is
        // kept.
        if (!(events.isEmpty() && event.kind == MouseEventKind::Moved && event.at == start)) {
            events.append(event);
        }
    }
    return events;
}

QList<MouseEventKind> kinds(const QSignalSpy &spy)
{
    QList<MouseEventKind> result;
    for (const Seen &event : seen(spy)) {
        result.append(event.kind);
    }
    return result;
}

}

class XcbPointerMonitorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lets QVariant carry the QWindow pointer of localEvent so the spy can store it.
    void initTestCase() { qRegisterMetaType<QWindow *>(); }

    void init()
    {
        QVERIFY(m_connection.isValid());
        m_monitor.start();
        QSignalSpy events(&m_monitor, &PointerMonitorPort::globalEvent);
        // Moving one pixel away first makes the move to (500, 500) a real motion, so it is
        // reported even when the pointer was already there.
        QVERIFY(xtestInput({"move", "499", "500", "move", "500", "500"}));
        // Waits until the last report is at the start, so spies created later see only what the
        // test itself does.
        QTRY_VERIFY(!events.isEmpty() && events.last().at(1).value<Point>() == start);
    }

    void cleanup() { m_monitor.stop(); }

    void relativeMotionArrivesWithItsPosition()
    {
        QSignalSpy events(&m_monitor, &PointerMonitorPort::globalEvent);
        QVERIFY(xtestInput({"move-by", "7", "-3"}));
        QTRY_VERIFY(!seen(events).isEmpty());
        const Seen last = seen(events).last();
        QCOMPARE(last.kind, MouseEventKind::Moved);
        // From Qt (500, 500), a move by (7, -3) lands at Qt (507, 497), which is (507, 1080 - 497)
        // = (507, 583).
        QCOMPARE(last.at, (Point {507, screenHeight - 497}));
    }

    void leftButtonDownDragAndUp()
    {
        QSignalSpy events(&m_monitor, &PointerMonitorPort::globalEvent);
        QVERIFY(xtestInput({"down", "1", "move-by", "5", "0"}));
        // value(1) gives a default value until a second event arrives, so this waits for the drag
        // that follows the press.
        QTRY_COMPARE(kinds(events).value(1), MouseEventKind::LeftDragged);
        QCOMPARE(kinds(events).first(), MouseEventKind::LeftDown);
        QCOMPARE(m_monitor.pressedButtons(), Qt::LeftButton);
        // A drag of 5 to the right with y unchanged ends at (505, 580).
        QCOMPARE(seen(events).last().at, (Point {505, screenHeight - 500}));

        QVERIFY(xtestInput({"up", "1"}));
        QTRY_COMPARE(kinds(events).last(), MouseEventKind::LeftUp);
        QCOMPARE(m_monitor.pressedButtons(), Qt::NoButton);
    }

    void rightClick()
    {
        QSignalSpy events(&m_monitor, &PointerMonitorPort::globalEvent);
        QVERIFY(xtestInput({"click", "3"}));
        // Button 3 is the right button; a click is a press and then a release, with no move in
        // between.
        QTRY_COMPARE(kinds(events), (QList {MouseEventKind::RightDown, MouseEventKind::RightUp}));
    }

    void nothingArrivesWhileStopped()
    {
        QSignalSpy events(&m_monitor, &PointerMonitorPort::globalEvent);
        // The spy is connected before stopping, so anything emitted while stopped would show up in
        // it.
        m_monitor.stop();
        QVERIFY(xtestInput({"move-by", "10", "10"}));
        m_monitor.start();
        QVERIFY(xtestInput({"click", "1"}));
        QTRY_COMPARE(kinds(events).value(1), MouseEventKind::LeftUp);
        // The move made while stopped is absent; only the click after restarting is seen.
        QCOMPARE(kinds(events), (QList {MouseEventKind::LeftDown, MouseEventKind::LeftUp}));
    }

    void eventsOverOurWindowAreLocal()
    {
        QRasterWindow window;
        window.setFlag(Qt::FramelessWindowHint);
        window.setGeometry(800, 100, 200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QSignalSpy global(&m_monitor, &PointerMonitorPort::globalEvent);
        QSignalSpy local(&m_monitor, &PointerMonitorPort::localEvent);
        QVERIFY(xtestInput({"move", "900", "200", "click", "1"}));
        // The move into the window, the press and the release all arrive locally. So once there
        // are at least three events, the press is next to last.
        QTRY_VERIFY(local.count() >= 3);
        const QList<QVariant> press = local.at(local.count() - 2);
        QCOMPARE(press.at(0).value<MouseEventKind>(), MouseEventKind::LeftDown);
        // Qt (900, 200) becomes (900, 1080 - 200) = (900, 880), the centre of the 200 by 200
        // window placed at (800, 100).
        QCOMPARE(press.at(1).value<Point>(), (Point {900, screenHeight - 200}));
        QCOMPARE(press.at(2).value<QWindow *>(), &window);
        QCOMPARE(local.last().at(0).value<MouseEventKind>(), MouseEventKind::LeftUp);

        // The press reached the window, so its global twin was dropped.
        QVERIFY(!kinds(global).contains(MouseEventKind::LeftDown));
    }

private:
    XcbConnection m_connection;
    XcbPointerMonitor m_monitor {m_connection};
};

VANTO_TEST_MAIN(XcbPointerMonitorTest)
#include "XcbPointerMonitorTest.moc"
