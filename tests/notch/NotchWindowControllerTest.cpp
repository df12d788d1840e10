/*
 * Drives NotchWindowController through a FakeIslandEnvironment and checks its hover states, its
 * panel and its pending work. Most cases are rows of hoverStateMachine, each pairing a script of
 * timed input steps with a list of timed expectations, both parsed into Step records. The test
 * replays the steps in time order on the fake clock through Island::perform. At each expectation
 * it compares Island::describe's state string, and it runs checkPanel's panel invariants after
 * every step and every check. Each row also names the tab left selected and the number of haptic
 * alignments played. Separate tests cover creation, creation while locked, a geometry change while
 * open and tearDown.
 */
#include "notch/NotchWindowController.h"
#include "fakes/FakeIslandEnvironment.h"
#include "platform/ScreenInfo.h"

#include <QCoreApplication>
#include <QTest>

using HoverState = NotchWindowController::HoverState;

namespace {

ScreenInfo screen()
{
    // One 1440 x 900 screen whose visible frame is 24 points shorter than the full frame. The
    // tests compare against NotchGeometry built from it rather than against fixed rectangles.
    ScreenInfo info;
    info.number = 1;
    info.frame = {0, 0, 1440, 900};
    info.visibleFrame = {0, 0, 1440, 876};
    return info;
}

// Passed to every controller here; newGeometryKeepsAnOpenIslandOpen swaps in {700, 150} later.
const IslandLayout layout {480, 100};

QString stateName(HoverState state)
{
    switch (state) {
    case HoverState::closed:
        return "closed";
    case HoverState::opening:
        return "opening";
    case HoverState::open:
        return "open";
    case HoverState::closing:
        return "closing";
    }
    // Reached only for a value outside the four enumerators; the empty name then fails any
    // comparison.
    return {};
}

struct Step {
    // Seconds from the island's start, not absolute clock time.
    double at;
    QString what;
    // Empty when the step has no third field.
    QString argument;
};

// "0 move N; 0.2 hotkey+search" or "0.12 open+pin"
QList<Step> parseSteps(const QString &text)
{
    QList<Step> steps;
    // Example: "0 move N; 0.2 hotkey search" gives {0, "move", "N"} and {0.2, "hotkey", "search"}.
    // Check strings parse the same way, with the expected description, such as "open+pin", in
    // what.
    for (const QString &part : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList fields = part.trimmed().split(' ');
        steps << Step {fields[0].toDouble(), fields[1], fields.value(2)};
    }
    return steps;
}

struct Island {
    FakeIslandEnvironment fakes;
    NotchWindowController controller {screen(), layout, fakes.environment()};
    // Relies on the environment's panel being a FakeIslandPanel, so tests can read and set its
    // fields directly.
    FakeIslandPanel &panel = static_cast<FakeIslandPanel &>(controller.panel());
    // Taken after the controller is built, so step times count from there.
    double start = fakes.clock.bootTime();

    // The pointer starts far outside, so nothing is hovered before the first move.
    Island() { fakes.pointer.setLocation(named("X")); }

    // N: the notch's centre, N+d / N-d: d points right or left of it, O: inside
    // the open island beside the notch, X: far outside.
    Point named(const QString &name) const
    {
        const NotchGeometry &g = controller.geometry();
        if (name == "O")
            return {g.openRect.minX() + 5, g.openRect.minY() + 5};
        if (name == "X")
            return {100, 100};
        // "N+2" parses mid(1), "+2", as 2, "N-60" gives -60, and plain "N" gives 0. Points move
        // only horizontally along the hit rect's middle.
        const double dx = name.size() > 1 ? name.mid(1).toDouble() : 0;
        return {g.notchHitRect.midX() + dx, g.notchHitRect.midY()};
    }

    void advanceTo(double t)
    {
        // Only moves forward: a step or check at a time already reached, such as a second step at
        // 0.2, leaves the clock where it is.
        const double target = start + t;
        if (target > fakes.clock.bootTime())
            fakes.clock.advance(target - fakes.clock.bootTime());
    }

    void perform(const Step &step)
    {
        FakePointerMonitor &pointer = fakes.pointer;
        const QString &what = step.what;
        if (what == "move") {
            // The pointer location is updated before the controller is told, so anything it reads
            // from the pointer monitor agrees with the move.
            pointer.setLocation(named(step.argument));
            controller.handleMouseMoved(pointer.location());
        } else if (what == "outside") {
            controller.handleOutsideMouseDown();
        } else if (what == "down") {
            pointer.setPressedButtons(Qt::LeftButton);
            controller.handlePanelMouseDown();
        } else if (what == "up") {
            pointer.setPressedButtons(Qt::NoButton);
            controller.handlePanelMouseUp();
        } else if (what == "release") {
            pointer.setPressedButtons(Qt::NoButton);
        } else if (what == "drag") {
            controller.beginFileDragOpen();
        } else if (what == "message") {
            controller.openForMessage();
        } else if (what == "hotkey") {
            controller.toggleFromHotKey(step.argument == "search");
        } else if (what == "dismiss") {
            controller.viewModel().requestDismiss();
        } else if (what == "key") {
            panel.makeKey();
        } else if (what == "edit") {
            panel.editingText = true;
        } else if (what == "resign") {
            panel.resignKey();
        } else if (what == "modal") {
            panel.startModalInteraction();
        } else if (what == "endmodal") {
            panel.finishModalInteraction();
        } else if (what == "lock" || what == "unlock") {
            fakes.sessionLock.setLocked(what == "lock");
        } else if (what == "suspend") {
            // An hour of suspension while a close may be pending; the row using it expects that
            // close to have happened by the next check.
            fakes.clock.suspend(3600);
        } else {
            QFAIL(qPrintable("unknown step " + what));
        }
        // Delivers queued events after each step, so the controller's reactions are in place
        // before the next step or check.
        QCoreApplication::processEvents();
    }

    // "open+pin+key+search", "closed+hidden"
    QString describe() const
    {
        // Suffixes are appended in a fixed order (pin, key, search, hidden), so expected strings
        // must list them in that order.
        QString s = stateName(controller.hoverState());
        if (controller.isKeyboardPinned())
            s += "+pin";
        if (panel.key)
            s += "+key";
        // viewModel() is reached through a const_cast because describe() is const.
        if (const_cast<NotchWindowController &>(controller).viewModel().pendingSearchFocus())
            s += "+search";
        if (!panel.shown)
            s += "+hidden";
        return s;
    }

    // The panel takes clicks exactly while the island is open or closing, only
    // on the open island, and only then can it hold the keyboard.
    void checkPanel() const
    {
        const HoverState state = controller.hoverState();
        const bool accepts = state == HoverState::open || state == HoverState::closing;
        QCOMPARE(panel.acceptsMouse, accepts);
        if (accepts)
            QCOMPARE(panel.inputArea, controller.geometry().openHitRect);
        else
            QVERIFY(!panel.key);
    }
};

}

class NotchWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void creationShowsAClickThroughPanelSizedByTheGeometry()
    {
        Island island;
        const NotchGeometry &geometry = island.controller.geometry();
        // The stored geometry must equal one built directly from the same screen and layout.
        QCOMPARE(geometry, NotchGeometry(screen(), layout));
        QCOMPARE(island.panel.frame, geometry.panelFrame);
        QVERIFY(island.panel.shown);
        // A fresh panel is shown but lets clicks through until the island opens.
        QVERIFY(!island.panel.acceptsMouse);
        QCOMPARE(island.controller.viewModel().notchSize(), QSizeF(185, 24));
        QCOMPARE(island.controller.viewModel().openSize(),
            QSizeF(geometry.openSize.width, geometry.openSize.height));
        QCOMPARE(island.controller.hoverState(), HoverState::closed);
    }

    void creationWhileLockedKeepsThePanelHidden()
    {
        FakeIslandEnvironment fakes;
        // Locked before the controller exists, so the panel is never shown and the hot key leaves
        // the island closed.
        fakes.sessionLock.setLocked(true);
        NotchWindowController controller {screen(), layout, fakes.environment()};
        QVERIFY(!static_cast<FakeIslandPanel &>(controller.panel()).shown);
        controller.toggleFromHotKey(false);
        QCOMPARE(controller.hoverState(), HoverState::closed);
    }

    void newGeometryKeepsAnOpenIslandOpen()
    {
        Island island;
        island.controller.toggleFromHotKey(false);
        const NotchGeometry wider(screen(), IslandLayout {700, 150});
        // The new geometry is stored first and only then applied; the checks run after both.
        island.controller.setGeometry(wider);
        island.controller.applyGeometry();
        QCOMPARE(island.controller.hoverState(), HoverState::open);
        // Still pinned from the hot key. The panel frame, its input area and the view model's open
        // size all follow the wider layout.
        QVERIFY(island.controller.isKeyboardPinned());
        QCOMPARE(island.panel.frame, wider.panelFrame);
        QCOMPARE(island.panel.inputArea, wider.openHitRect);
        QCOMPARE(
            island.controller.viewModel().openSize(), QSizeF(wider.openSize.width, wider.openSize.height));
    }

    void tearDownReleasesThePanelAndEveryTask()
    {
        Island island;
        island.controller.toggleFromHotKey(true);
        // Entering the open island unpins it, so leaving starts the timed close checked next.
        island.controller.handleMouseMoved(island.named("O"));
        island.controller.handleMouseMoved(island.named("X"));
        QCOMPARE(island.controller.hoverState(), HoverState::closing);

        // Torn down while that close is pending.
        island.controller.tearDown();
        QVERIFY(island.panel.closed);
        QVERIFY(!island.panel.key);
        QVERIFY(!island.controller.viewModel().hasPendingTransition());
        // Ten seconds on, after a dismiss request and a move over the notch, the controller is
        // still closing. Nothing scheduled fired, the later input changed nothing, and the clock
        // holds no pending work.
        island.fakes.clock.advance(10);
        QCoreApplication::processEvents();
        island.controller.viewModel().requestDismiss();
        island.controller.handleMouseMoved(island.named("N"));
        island.fakes.clock.advance(10);
        QCOMPARE(island.controller.hoverState(), HoverState::closing);
        QVERIFY(!island.fakes.clock.hasPending());
    }

    // setup picks a settings change (quick, relaxed or quiet), script and checks are step strings,
    // tab is the tab selected at the end, and haptics is the count of alignments played.
    void hoverStateMachine_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("checks");
        QTest::addColumn<NotchTab>("tab");
        // The default hover delay is 0.12 s: resting on the notch from 0 reads opening until 0.119
        // and open at 0.12.
        QTest::addColumn<int>("haptics");

        // closed -> opening -> open by resting
        QTest::newRow("resting on the notch opens after the normal delay")
            << ""
            << "0 move N"
            << "0 opening; 0.119 opening; 0.12 open; 5 open" << NotchTab::Home << 1;
        // The quick setting shortens the delay to 0.04 s; relaxed lengthens it to 0.35 s.
        QTest::newRow("quick delay") << "quick"
                                     << "0 move N"
                                     << "0.039 opening; 0.04 open" << NotchTab::Home << 1;
        QTest::newRow("relaxed delay") << "relaxed"
                                       << "0 move N"
                                       << "0.349 opening; 0.35 open" << NotchTab::Home << 1;
        // Moves of 2 points 0.05 s apart still count as resting, so the delay runs from the first
        // move and the island opens at 0.12.
        QTest::newRow("slow moves still rest") << ""
                                               << "0 move N; 0.05 move N+2; 0.1 move N+4"
                                               << "0.119 opening; 0.12 open" << NotchTab::Home << 1;
        // Each move covers 20 points in 0.05 s, too fast to rest. The wait starts at the last
        // move, 0.2, and opens at 0.2 + 0.12 = 0.32.
        QTest::newRow("a fast sweep never opens; stopping opens one delay later")
            << ""
            << "0 move N-60; 0.05 move N-40; 0.1 move N-20; 0.15 move N; 0.2 move N+20"
            << "0.2 opening; 0.319 opening; 0.32 open" << NotchTab::Home << 1;
        // The pointer leaves at 0.15 before any rest, so the island never opens and no haptic
        // plays.
        QTest::newRow("a sweep across leaves it closed")
            << ""
            << "0 move N-60; 0.05 move N; 0.1 move N+60; 0.15 move X"
            << "0.15 closed; 2 closed" << NotchTab::Home << 0;
        // The resting boundary: 0.3 points within 1 ms keeps the wait running from 0. In the next
        // row 0.31 points restarts it at 0.0005, so it opens at 0.1205.
        QTest::newRow("0.3 points within 1 ms count as resting") << ""
                                                                 << "0 move N; 0.0005 move N+0.3"
                                                                 << "0.12 open" << NotchTab::Home << 1;
        QTest::newRow("0.31 points within 1 ms count as fast")
            << ""
            << "0 move N; 0.0005 move N+0.31"
            << "0.12 opening; 0.1205 open" << NotchTab::Home << 1;

        // opening -> closed
        QTest::newRow("leaving during the wait cancels it") << ""
                                                            << "0 move N; 0.05 move X"
                                                            << "0.05 closed; 2 closed" << NotchTab::Home << 0;
        // Rows in which the island never opens expect no haptic; here an outside click at 0.05
        // ends the wait.
        QTest::newRow("a click in another application during the wait cancels it")
            << ""
            << "0 move N; 0.05 outside"
            << "0.05 closed; 2 closed" << NotchTab::Home << 0;
        QTest::newRow("a dismiss request during the wait cancels it")
            << ""
            << "0 move N; 0.05 dismiss"
            << "0.05 closed; 2 closed" << NotchTab::Home << 0;

        // open -> closing -> closed, and back to open
        QTest::newRow("moving within the open island keeps it open") << ""
                                                                     << "0 move N; 0.2 move O; 0.3 move N"
                                                                     << "2 open" << NotchTab::Home << 1;
        // The close waits 0.25 s: leaving at 0.2 reads closing until 0.449 and closed at 0.45.
        QTest::newRow("leaving the open island closes it 0.25 s later")
            << ""
            << "0 move N; 0.2 move X"
            << "0.2 closing; 0.449 closing; 0.45 closed" << NotchTab::Home << 1;
        QTest::newRow("coming back within 0.25 s keeps it open") << ""
                                                                 << "0 move N; 0.2 move X; 0.4 move O"
                                                                 << "0.4 open; 2 open" << NotchTab::Home << 1;
        // A press during the close sends the island back to open.
        QTest::newRow("a press in a closing island keeps it open")
            << ""
            << "0 move N; 0.2 move X; 0.3 down"
            << "0.3 open; 2 open" << NotchTab::Home << 1;
        // Unlike during the wait, an outside click with the pointer over the open island leaves it
        // open.
        QTest::newRow("a click in another application leaves a hovered island open")
            << ""
            << "0 move N; 0.2 outside"
            << "0.2 open; 2 open" << NotchTab::Home << 1;
        QTest::newRow("a dismiss request closes an open island")
            << ""
            << "0 move N; 0.2 dismiss"
            << "0.2 closed; 2 closed" << NotchTab::Home << 1;
        // A dismiss while closing skips the rest of the close's wait.
        QTest::newRow("a dismiss request closes a closing island at once")
            << ""
            << "0 move N; 0.2 move X; 0.3 dismiss"
            << "0.3 closed; 2 closed" << NotchTab::Home << 1;
        // The suspend jumps the clock by an hour with the close pending; the check at 0.3, right
        // after the step, finds it closed.
        QTest::newRow("the scheduled close fires on resume from suspend")
            << ""
            << "0 move N; 0.2 move X; 0.3 suspend"
            << "0.3 closed" << NotchTab::Home << 1;

        // a held button
        QTest::newRow("a held button dragged out keeps it open until released")
            << ""
            << "0 move N; 0.2 down; 0.3 move X; 0.6 up"
            << "0.59 open; 0.6 closing; 0.85 closed" << NotchTab::Home << 1;
        // The release at 0.4 is not reported; only the move at 0.6 shows the buttons are up. That
        // gives the same timing as the row above: closing at 0.6, closed at 0.85.
        QTest::newRow("a release outside the application is noticed at the next move")
            << ""
            << "0 move N; 0.2 down; 0.3 move X; 0.4 release; 0.6 move X"
            << "0.59 open; 0.6 closing; 0.85 closed" << NotchTab::Home << 1;
        QTest::newRow("a release inside the island keeps it open")
            << ""
            << "0 move N; 0.2 down; 0.3 up"
            << "0.3 open; 2 open" << NotchTab::Home << 1;

        // an open menu or a drag from the island
        QTest::newRow("a modal interaction holds the island open")
            << ""
            << "0 move N; 0.2 modal; 0.3 move X; 1 endmodal"
            << "0.9 open; 1 closing; 1.25 closed" << NotchTab::Home << 1;
        // A modal interaction started while closing returns the island to open.
        QTest::newRow("a modal interaction reopens a closing island")
            << ""
            << "0 move N; 0.2 move X; 0.3 modal"
            << "0.3 open; 2 open" << NotchTab::Home << 1;
        QTest::newRow("ending a modal interaction inside keeps it open")
            << ""
            << "0 move N; 0.2 modal; 0.3 move X; 0.4 move O; 1 endmodal"
            << "2 open" << NotchTab::Home << 1;

        // text editing
        QTest::newRow("typing keeps it open; losing the keyboard closes it 0.25 s later")
            << ""
            << "0 move N; 0.2 key; 0.2 edit; 0.3 move X; 1 resign"
            << "0.3 open+key; 0.99 open+key; 1 closing; 1.249 closing; 1.25 closed" << NotchTab::Home << 1;
        // With the pointer back inside when the keyboard is lost, no close starts.
        QTest::newRow("losing the keyboard with the pointer inside keeps it open")
            << ""
            << "0 move N; 0.2 key; 0.2 edit; 0.3 move O; 1 resign"
            << "1 open; 2 open" << NotchTab::Home << 1;
        // Key status alone does not hold the island open: leaving at 0.3 closes it at 0.55, as
        // without the keyboard.
        QTest::newRow("a key panel without text editing closes as usual")
            << ""
            << "0 move N; 0.2 key; 0.3 move X"
            << "0.3 closing+key; 0.55 closed" << NotchTab::Home << 1;

        // the hot key
        QTest::newRow("the hot key opens Home pinned, after another tab was shown")
            << ""
            << "0 message; 0.1 dismiss; 0.2 hotkey"
            << "0.2 open+pin" << NotchTab::Home << 2;
        // A pinned island stays open however long the pointer stays outside.
        QTest::newRow("a pinned island ignores the pointer outside") << ""
                                                                     << "0 hotkey; 0.1 move X; 1 move X"
                                                                     << "2 open+pin" << NotchTab::Home << 1;
        // The move into the open island at 0.1 drops the pin, so the next leave starts the normal
        // 0.25 s close.
        QTest::newRow("entering a pinned island unpins it; leaving then closes it")
            << ""
            << "0 hotkey; 0.1 move O; 0.2 move X"
            << "0.1 open; 0.2 closing; 0.45 closed" << NotchTab::Home << 1;
        QTest::newRow("a click in another application closes a pinned island")
            << ""
            << "0 hotkey; 0.1 outside"
            << "0.1 closed" << NotchTab::Home << 1;
        QTest::newRow("the hot key again closes it") << ""
                                                     << "0 hotkey; 0.1 hotkey"
                                                     << "0.1 closed; 2 closed" << NotchTab::Home << 1;
        QTest::newRow("the hot key closes a closing island") << ""
                                                             << "0 move N; 0.2 move X; 0.3 hotkey"
                                                             << "0.3 closed; 2 closed" << NotchTab::Home << 1;
        // The hot key cuts the hover wait short. The haptic count of 1 shows the end of the wait
        // does not open it a second time.
        QTest::newRow("the hot key during the hover wait opens at once, once")
            << ""
            << "0 move N; 0.05 hotkey"
            << "0.05 open+pin; 2 open+pin" << NotchTab::Home << 1;
        // Only with the search argument does the panel become key and the view model hold the
        // search focus.
        QTest::newRow("with the search bar the hot key makes the panel key")
            << ""
            << "0 hotkey search"
            << "0 open+pin+key+search" << NotchTab::Home << 1;
        // The second press drops pin, key and search together.
        QTest::newRow("closing gives the keyboard back and drops the search focus")
            << ""
            << "0 hotkey search; 0.1 hotkey"
            << "0.1 closed" << NotchTab::Home << 1;
        QTest::newRow("an outside click closes a searching island") << ""
                                                                    << "0 hotkey search; 0.1 outside"
                                                                    << "0.1 closed" << NotchTab::Home << 1;

        // new messages
        QTest::newRow("a message with the pointer away opens Messages and closes 6 s later")
            << ""
            << "0 message"
            << "0 closing; 5.99 closing; 6 closed" << NotchTab::Messages << 1;
        // With the pointer already inside, the message opens the island without the 6 s close.
        QTest::newRow("a message with the pointer inside opens for good")
            << ""
            << "0 move O; 0.1 message"
            << "0.1 open; 10 open" << NotchTab::Messages << 1;
        QTest::newRow("a message during the hover wait opens Messages")
            << ""
            << "0 move N; 0.05 message"
            << "0.05 open; 10 open" << NotchTab::Messages << 1;
        // Entering the island at 1 cancels the close the message scheduled.
        QTest::newRow("the pointer entering cancels the message close")
            << ""
            << "0 message; 1 move O"
            << "1 open; 10 open" << NotchTab::Messages << 1;
        QTest::newRow("a message on an open island changes nothing")
            << ""
            << "0 move N; 0.2 move O; 0.3 message"
            << "0.3 open; 10 open" << NotchTab::Home << 1;
        // The close started by leaving keeps its 0.45 end time despite the message.
        QTest::newRow("a message on a closing island does not re-time it")
            << ""
            << "0 move N; 0.2 move X; 0.3 message"
            << "0.3 closing; 0.45 closed" << NotchTab::Home << 1;

        // file drags
        QTest::newRow("a file drag opens Shelf after the delay while the pointer moves")
            << ""
            << "0 drag; 0.01 move N; 0.04 move N+30; 0.07 move N-30; 0.1 move N+30"
            << "0.119 opening; 0.12 open" << NotchTab::Shelf << 1;
        // Leaving during the drag's wait cancels it, and the tab stays Home.
        QTest::newRow("a file drag that leaves the notch is cancelled")
            << ""
            << "0 drag; 0.05 move X"
            << "0.05 closed; 2 closed" << NotchTab::Home << 0;

        // haptics
        QTest::newRow("no haptic when switched off")
            << "quiet"
            << "0 move N; 0.2 move X; 1 hotkey; 2 hotkey; 3 message"
            << "1 open+pin; 2 closed; 3 closing" << NotchTab::Messages << 0;

        // the lock screen
        QTest::newRow("locking closes and hides the island; nothing opens it")
            << ""
            << "0 move N; 0.2 lock; 0.3 move N; 0.4 message; 0.5 hotkey; 0.6 drag"
            << "0.2 closed+hidden; 2 closed+hidden" << NotchTab::Home << 1;
        // After the unlock at 1 the panel is shown again; the move at 1.1 opens after the normal
        // delay, at 1.22.
        QTest::newRow("unlocking shows it again") << ""
                                                  << "0 lock; 1 unlock; 1.1 move N"
                                                  << "1 closed; 1.22 open" << NotchTab::Home << 1;
    }

    void hoverStateMachine()
    {
        QFETCH(QString, setup);
        QFETCH(QString, script);
        QFETCH(QString, checks);
        Island island;
        if (setup == "quick")
            island.fakes.settings.setHoverOpenSpeed(HoverOpenSpeed::quick);
        if (setup == "relaxed")
            island.fakes.settings.setHoverOpenSpeed(HoverOpenSpeed::relaxed);
        if (setup == "quiet")
            island.fakes.settings.setPlaysHaptics(false);

        const QList<Step> steps = parseSteps(script);
        const QList<Step> expected = parseSteps(checks);
        // Index of the next unplayed step. It persists across checks, so each step runs exactly
        // once.
        qsizetype next = 0;
        for (const Step &check : expected) {
            // Steps at or before the check's time run first, in order, each at its own time, with
            // the panel checked after every one. A step that shares a check's time therefore runs
            // before that check.
            for (; next < steps.size() && steps[next].at <= check.at; ++next) {
                island.advanceTo(steps[next].at);
                island.perform(steps[next]);
                island.checkPanel();
            }
            // Then the clock moves to the check's time, so whatever falls due by then has happened
            // before the state is read.
            island.advanceTo(check.at);
            QVERIFY2(island.describe() == check.what,
                qPrintable(QString("at %1: %2").arg(check.at).arg(island.describe())));
            island.checkPanel();
        }
        // Every script step must have been played, so a step later than the last check fails the
        // row.
        QCOMPARE(next, steps.size());
        QTEST(island.controller.viewModel().selectedTab(), "tab");
        // Compared against the row's haptics column; rows whose island opens several times, or
        // never, expect that many.
        QTEST(island.fakes.haptics.alignments, "haptics");
    }
};

VANTO_TEST_MAIN(NotchWindowControllerTest)
#include "NotchWindowControllerTest.moc"
