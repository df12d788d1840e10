/*
 * Tests NotchManager, which keeps one NotchWindowController per target screen. It drives them from
 * a fake environment of screens, settings, pointer monitor, clock, session lock, hot key, drag
 * pasteboard and haptics. The Islands fixture builds the manager on these fakes and seeds the
 * screens, display mode and pointer before start() is called. The tests then change fakes and read
 * controller state. Setting changes take effect only after settle() processes queued events,
 * whereas screen changes, pointer events and hot key presses act at once. The cases cover start
 * and stop, rebuilding versus resizing in place, following the screens, hot key routing, file
 * drags, the message hook and the locked session.
 */
#include "notch/NotchManager.h"
#include "fakes/FakeDragPasteboard.h"
#include "fakes/FakeHotKey.h"
#include "fakes/FakeIslandEnvironment.h"
#include "fakes/FakeScreens.h"
#include "notch/NotchWindowController.h"
#include "platform/ScreenInfo.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using HoverState = NotchWindowController::HoverState;

namespace {

// The visible frame is the full frame made 24 shorter. builtIn covers x from 0 to 1440, and
// external sits to its right, starting at x = 1440 with a size of 1920 × 1080.
ScreenInfo screenNumbered(quint32 number, double x, double width = 1440, double height = 900)
{
    ScreenInfo info;
    info.number = number;
    info.frame = {x, 0, width, height};
    info.visibleFrame = {x, 0, width, height - 24};
    return info;
}

const ScreenInfo builtIn = screenNumbered(1, 0);
const ScreenInfo external = screenNumbered(2, 1440, 1920, 1080);
// A point that lies on neither fake screen.
const Point nowhere {-5000, -5000};

FakeIslandPanel &fakePanel(NotchWindowController *controller)
{
    // The fake environment makes FakeIslandPanel panels, which is what makes this downcast valid.
    return static_cast<FakeIslandPanel &>(controller->panel());
}

Point notchCentre(NotchWindowController *controller)
{
    const Rect &hit = controller->geometry().notchHitRect;
    return {hit.midX(), hit.midY()};
}

Point inside(const ScreenInfo &screen)
{
    return {screen.frame.midX(), screen.frame.midY()};
}

struct Islands {
    FakeIslandEnvironment fakes;
    FakeScreens screens;
    FakeDragPasteboard drag;
    FakeHotKey hotKey;
    // Receives the hook that the manager installs through its third constructor argument. The
    // tests call it to simulate a new message. It is expected to be empty before start() and again
    // after stop().
    std::function<void()> messageHook;
    NotchManager manager {fakes.environment(), {screens, drag, hotKey},
        [this](std::function<void()> hook) { messageHook = std::move(hook); }};

    // Fixture settings are applied after the manager is constructed but before start(), so start()
    // reads them.
    explicit Islands(
        QList<ScreenInfo> list = {builtIn, external}, NotchDisplayMode mode = NotchDisplayMode::allScreens)
    {
        fakes.settings.setDisplayMode(mode);
        screens.set(std::move(list));
        fakes.pointer.setLocation(nowhere);
    }

    // QList::value returns nullptr for an index with no controller.
    NotchWindowController *at(qsizetype index) const { return manager.controllers().value(index); }

    QList<quint32> numbers() const
    {
        QList<quint32> list;
        for (NotchWindowController *controller : manager.controllers())
            list << (manager.controller(builtIn.number) == controller ? builtIn.number : external.number);
        return list;
    }

    // Open by resting on the notch.
    void hoverOpen(NotchWindowController *controller)
    {
        fakes.pointer.sendGlobal(MouseEventKind::Moved, notchCentre(controller));
        // The move alone does not open the island. One unit of fake time must pass while the
        // pointer rests on the notch.
        fakes.clock.advance(1);
    }

    // Setting changes reach the manager through queued events, which this delivers.
    void settle() { QCoreApplication::processEvents(); }
};

}

class NotchManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildsNothingUntilStarted()
    {
        Islands islands;
        QVERIFY(islands.manager.controllers().isEmpty());
        QVERIFY(!islands.fakes.pointer.isStarted());
        QVERIFY(islands.hotKey.registrations.isEmpty());
        QVERIFY(!islands.messageHook);

        // start() builds the controllers in screen order, starts the pointer monitor, registers
        // the Control+Option shortcut and installs the message hook.
        islands.manager.start();
        QCOMPARE(islands.numbers(), QList<quint32>({1, 2}));
        QCOMPARE(islands.at(0)->geometry(), NotchGeometry(builtIn, islands.manager.configuration().layout));
        QVERIFY(islands.fakes.pointer.isStarted());
        QCOMPARE(islands.hotKey.registered, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(islands.manager.hotKey().isRegistered());
        QVERIFY(islands.messageHook);
    }

    void configurationFollowsTheSizeSettings()
    {
        Islands islands;
        AppSettings &settings = islands.fakes.settings;
        settings.setIslandWidth(700);
        settings.setIslandHeight(150);
        settings.setShowsSearchBar(true);
        const PanelConfiguration configuration = PanelConfiguration::from(settings);
        QCOMPARE(configuration.displayMode, NotchDisplayMode::allScreens);
        // Height 150 with the search bar shown is expected to give an island layout 186 tall, 36
        // more than the setting.
        QCOMPARE(configuration.layout, IslandLayout({700, 186}));
    }

    void sizeChangesResizeIslandsInPlace_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("rebuilds");
        // Rows marked true change the island's size, so they must move its geometry and set its
        // panel frame. The others must leave both untouched.
        QTest::newRow("island width") << "islandWidth" << true;
        QTest::newRow("island height") << "islandHeight" << true;
        QTest::newRow("search bar") << "showsSearchBar" << true;
        QTest::newRow("application shortcuts") << "showsAppShortcuts" << true;
        QTest::newRow("theme") << "theme" << false;
        QTest::newRow("corner radius") << "cornerRadius" << false;
        QTest::newRow("hover speed") << "hoverOpenSpeed" << false;
        QTest::newRow("weather") << "showsWeather" << false;
    }

    void sizeChangesResizeIslandsInPlace()
    {
        QFETCH(QString, setting);
        QFETCH(bool, rebuilds);
        Islands islands;
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        islands.hoverOpen(first);
        QCOMPARE(first->hoverState(), HoverState::open);
        const NotchGeometry before = first->geometry();
        // Snapshot of the frame-set counter, used to tell whether the setting change wrote a new
        // frame.
        const int frameSets = fakePanel(first).frameSets;

        AppSettings &settings = islands.fakes.settings;
        if (setting == "islandWidth")
            settings.setIslandWidth(760);
        else if (setting == "islandHeight")
            settings.setIslandHeight(200);
        else if (setting == "showsSearchBar")
            settings.setShowsSearchBar(true);
        else if (setting == "showsAppShortcuts")
            settings.setShowsAppShortcuts(true);
        else if (setting == "theme")
            settings.setTheme(NotchTheme::ocean);
        else if (setting == "cornerRadius")
            settings.setCornerRadius(20);
        else if (setting == "hoverOpenSpeed")
            settings.setHoverOpenSpeed(HoverOpenSpeed::relaxed);
        else if (setting == "showsWeather")
            settings.setShowsWeather(!settings.showsWeather());
        islands.settle();

        // In every row the same controller survives. No panel is made beyond the two from start(),
        // and the island stays open.
        QCOMPARE(islands.at(0), first);
        QCOMPARE(islands.fakes.panelsMade, 2);
        QCOMPARE(first->hoverState(), HoverState::open);
        QCOMPARE(fakePanel(first).frameSets > frameSets, rebuilds);
        QCOMPARE(first->geometry() != before, rebuilds);
        // Whether it changed or not, the geometry always equals what the current settings produce
        // for builtIn.
        QCOMPARE(first->geometry(), NotchGeometry(builtIn, PanelConfiguration::from(settings).layout));
    }

    void mainScreenModeTearsDownTheOtherIslands()
    {
        Islands islands;
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        QPointer<IslandPanel> otherPanel = &islands.at(1)->panel();
        islands.hoverOpen(first);

        // Only the builtIn controller survives, and it stays open. QPointer becomes null once the
        // other panel is deleted.
        islands.fakes.settings.setDisplayMode(NotchDisplayMode::mainScreen);
        islands.settle();
        QCOMPARE(islands.manager.controllers(), QList<NotchWindowController *>({first}));
        QCOMPARE(first->hoverState(), HoverState::open);
        QVERIFY(otherPanel.isNull());
    }

    void islandsFollowTheScreens()
    {
        Islands islands({builtIn});
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        QCOMPARE(islands.numbers(), QList<quint32>({1}));

        // Adding a screen keeps the existing controller at the front. Removing builtIn leaves only
        // external's controller, and panelsMade stays at 2, so no panel was made beyond the two
        // already built.
        islands.screens.set({builtIn, external});
        QCOMPARE(islands.numbers(), QList<quint32>({1, 2}));
        QCOMPARE(islands.at(0), first);

        islands.screens.set({external});
        QCOMPARE(islands.numbers(), QList<quint32>({2}));
        QCOMPARE(islands.fakes.panelsMade, 2);
    }

    void monitorsRunExactlyWhileAnIslandExists()
    {
        Islands islands({builtIn, external});
        islands.manager.start();
        QVERIFY(islands.fakes.pointer.isStarted());

        // Losing every screen removes every controller and stops the pointer monitor. A new screen
        // starts the monitor again, which makes two starts in all.
        islands.screens.set({});
        QVERIFY(islands.manager.controllers().isEmpty());
        QVERIFY(!islands.fakes.pointer.isStarted());

        islands.screens.set({builtIn});
        QVERIFY(islands.fakes.pointer.isStarted());
        QCOMPARE(islands.fakes.pointer.starts, 2);
    }

    void noTargetScreenMeansNoIslandAndNoMonitor()
    {
        // In this mode these two screens yield no island and no pointer monitor. The hot key is
        // still registered, and pressing it with no island must do nothing harmful.
        Islands islands({builtIn, external}, NotchDisplayMode::notchedScreenOnly);
        islands.manager.start();
        QVERIFY(islands.manager.controllers().isEmpty());
        QVERIFY(!islands.fakes.pointer.isStarted());
        QVERIFY(islands.hotKey.registered);
        islands.hotKey.press();
    }

    void aRepeatedScreenNumberKeepsTheLaterScreen()
    {
        // twin has the same number 1 as builtIn. Only one controller is built, and it takes the
        // frame of the later screen in the list.
        const ScreenInfo twin = screenNumbered(1, 1440, 1920, 1080);
        Islands islands({builtIn, twin});
        islands.manager.start();
        QCOMPARE(islands.manager.controllers().size(), 1);
        QCOMPARE(islands.at(0)->geometry().screenFrame, twin.frame);
    }

    void hotKeyActsOnTheIslandUnderThePointer_data()
    {
        QTest::addColumn<Point>("pointer");
        QTest::addColumn<int>("island");
        QTest::newRow("built-in screen") << inside(builtIn) << 0;
        QTest::newRow("external screen") << inside(external) << 1;
        // builtIn spans x from 0 up to, but not including, 1440. x = 1440 therefore belongs to
        // external.
        QTest::newRow("left edge belongs to the external screen") << Point {1440, 10} << 1;
        QTest::newRow("no island's screen: the first in screen order") << nowhere << 0;
    }

    void hotKeyActsOnTheIslandUnderThePointer()
    {
        QFETCH(Point, pointer);
        QFETCH(int, island);
        Islands islands;
        islands.manager.start();
        islands.fakes.pointer.setLocation(pointer);
        islands.hotKey.press();
        // Only the island chosen by the pointer opens. The other stays closed.
        for (int i = 0; i < 2; ++i) {
            const bool opened = islands.at(i)->hoverState() == HoverState::open;
            QCOMPARE(opened, i == island);
        }
        QVERIFY(islands.at(island)->isKeyboardPinned());
        // It is pinned for the keyboard, but without the search bar its panel does not take key
        // focus.
        QVERIFY(!fakePanel(islands.at(island)).key);

        // A second press closes the island straight to closed, not through closing.
        islands.hotKey.press();
        QCOMPARE(islands.at(island)->hoverState(), HoverState::closed);
    }

    void hotKeyFallsBackToTheFirstScreenNotTheFirstBuilt()
    {
        Islands islands({external});
        islands.manager.start();
        // The external controller is built first. After builtIn joins, the controller list follows
        // screen order, and the fallback picks the builtIn island, which comes first in screen
        // order even though it was built later.
        islands.screens.set({builtIn, external});
        islands.hotKey.press();
        QCOMPARE(islands.at(0)->geometry().screenFrame, builtIn.frame);
        QCOMPARE(islands.at(0)->hoverState(), HoverState::open);
        QCOMPARE(islands.at(1)->hoverState(), HoverState::closed);
    }

    void hotKeyWithTheSearchBarTakesTheKeyboard()
    {
        Islands islands;
        islands.fakes.settings.setShowsSearchBar(true);
        islands.manager.start();
        islands.fakes.pointer.setLocation(inside(builtIn));
        islands.hotKey.press();
        // With the search bar shown, the panel takes key focus and the view model asks for search
        // focus.
        QVERIFY(fakePanel(islands.at(0)).key);
        QVERIFY(islands.at(0)->viewModel().pendingSearchFocus());
    }

    void hotKeyFollowsTheShortcutSetting()
    {
        Islands islands;
        AppSettings &settings = islands.fakes.settings;
        islands.manager.start();
        // Counts registrations across shortcut changes. Choosing none unregisters the shortcut
        // without adding a registration.
        QCOMPARE(islands.hotKey.registrations.size(), 1);

        settings.setIslandShortcut(IslandShortcut::shiftOptionSpace);
        islands.settle();
        QCOMPARE(islands.hotKey.registered, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(islands.hotKey.registrations.size(), 2);

        settings.setIslandShortcut(IslandShortcut::none);
        islands.settle();
        QVERIFY(!islands.hotKey.registered);
        QVERIFY(!islands.manager.hotKey().isRegistered());
        QCOMPARE(islands.hotKey.registrations.size(), 2);

        // Makes the fake refuse Option alone, so choosing optionSpace leaves no shortcut
        // registered and the manager reports none. A later choice that is accepted registers
        // again.
        islands.hotKey.refused << Qt::KeyboardModifiers(Qt::AltModifier);
        settings.setIslandShortcut(IslandShortcut::optionSpace);
        islands.settle();
        QVERIFY(!islands.hotKey.registered);
        QVERIFY(!islands.manager.hotKey().isRegistered());

        settings.setIslandShortcut(IslandShortcut::controlOptionSpace);
        islands.settle();
        QCOMPARE(islands.hotKey.registered, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(islands.manager.hotKey().isRegistered());
    }

    void stopLeavesNothingBehind()
    {
        Islands islands;
        islands.manager.start();
        QPointer<IslandPanel> panel = &islands.at(0)->panel();
        // This change is still queued when stop() runs, and it must not re-register the shortcut
        // afterwards.
        islands.fakes.settings.setIslandShortcut(IslandShortcut::optionSpace);
        islands.manager.stop();
        islands.settle();

        QVERIFY(panel.isNull());
        QVERIFY(islands.manager.controllers().isEmpty());
        QVERIFY(!islands.fakes.pointer.isStarted());
        QVERIFY(!islands.hotKey.registered);
        QVERIFY(!islands.messageHook);

        // After stop(), later shortcut, width and screen changes must register nothing, build no
        // controller and make no panel.
        const qsizetype registrations = islands.hotKey.registrations.size();
        islands.fakes.settings.setIslandShortcut(IslandShortcut::shiftOptionSpace);
        islands.fakes.settings.setIslandWidth(700);
        islands.screens.set({external});
        islands.settle();
        QCOMPARE(islands.hotKey.registrations.size(), registrations);
        QVERIFY(!islands.hotKey.registered);
        QVERIFY(islands.manager.controllers().isEmpty());
        QCOMPARE(islands.fakes.panelsMade, 2);
    }

    void fileDragOpensTheShelf_data()
    {
        QTest::addColumn<bool>("dragAfterMouseDown");
        QTest::addColumn<bool>("fileURL");
        QTest::addColumn<bool>("overNotch");
        QTest::addColumn<bool>("opens");
        // The shelf opens only for a drag that begins after the mouse goes down, carries a file
        // URL and reaches the notch.
        QTest::newRow("a file dragged onto the notch") << true << true << true << true;
        QTest::newRow("a window moved over the notch") << false << false << true << false;
        QTest::newRow("text dragged onto the notch") << true << false << true << false;
        QTest::newRow("a file dragged elsewhere") << true << true << false << false;
        QTest::newRow("a file drag from before the mouse down") << false << true << true << false;
    }

    void fileDragOpensTheShelf()
    {
        QFETCH(bool, dragAfterMouseDown);
        QFETCH(bool, fileURL);
        QFETCH(bool, overNotch);
        QFETCH(bool, opens);
        Islands islands;
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        FakePointerMonitor &pointer = islands.fakes.pointer;

        // Depending on the row, the fake drag begins before or after the LeftDown event.
        if (!dragAfterMouseDown)
            islands.drag.beginDrag(fileURL);
        pointer.sendGlobal(MouseEventKind::LeftDown, inside(builtIn));
        if (dragAfterMouseDown)
            islands.drag.beginDrag(fileURL);
        pointer.sendGlobal(MouseEventKind::LeftDragged, overNotch ? notchCentre(first) : inside(builtIn));
        islands.fakes.clock.advance(1);

        QCOMPARE(first->hoverState() == HoverState::open, opens);
        // When the drag opens the island it selects the Shelf tab. Otherwise Home remains
        // selected.
        QCOMPARE(first->viewModel().selectedTab(), opens ? NotchTab::Shelf : NotchTab::Home);
        QCOMPARE(islands.at(1)->hoverState(), HoverState::closed);
    }

    void dragsMoveTheOpenIslands()
    {
        Islands islands;
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        islands.hoverOpen(first);
        // A drag to another screen starts closing the open island.
        islands.fakes.pointer.sendGlobal(MouseEventKind::LeftDragged, inside(external));
        QCOMPARE(first->hoverState(), HoverState::closing);
    }

    void newMessagesOpenOnlyClosedIslands()
    {
        Islands islands;
        islands.manager.start();
        islands.hoverOpen(islands.at(1));
        // The pointer leaves island 1, which is open, before the message arrives.
        islands.fakes.pointer.setLocation(nowhere);

        // The message acts on the closed island only, switching it to Messages, while island 1
        // stays open on Home. After a second message and six units of fake time, island 0 is
        // closed.
        islands.messageHook();
        QCOMPARE(islands.at(0)->hoverState(), HoverState::closing);
        QCOMPARE(islands.at(0)->viewModel().selectedTab(), NotchTab::Messages);
        QCOMPARE(islands.at(1)->hoverState(), HoverState::open);
        QCOMPARE(islands.at(1)->viewModel().selectedTab(), NotchTab::Home);

        islands.fakes.clock.advance(3);
        islands.messageHook();
        islands.fakes.clock.advance(3);
        QCOMPARE(islands.at(0)->hoverState(), HoverState::closed);
    }

    void newMessagesDoNothingWhenSwitchedOff()
    {
        Islands islands;
        islands.fakes.settings.setOpensIslandForMessages(false);
        islands.manager.start();
        islands.messageHook();
        QCOMPARE(islands.at(0)->hoverState(), HoverState::closed);
        // With the setting off, no island opens and no haptic alignment is played.
        QCOMPARE(islands.fakes.haptics.alignments, 0);
    }

    void theMessageHookHoldsTheManagerWeakly()
    {
        std::function<void()> hook;
        {
            Islands islands;
            islands.manager.start();
            // The hook is copied out before stop() clears the fixture's own copy. It is then
            // called after the whole Islands fixture is destroyed, and it must not reach the
            // destroyed manager.
            hook = islands.messageHook;
            islands.manager.stop();
            QVERIFY(!islands.messageHook);
        }
        hook();
    }

    void pointerEventsReachTheIslands()
    {
        Islands islands;
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        NotchWindowController *second = islands.at(1);
        FakePointerMonitor &pointer = islands.fakes.pointer;
        islands.hoverOpen(first);

        pointer.setPressedButtons(Qt::LeftButton);
        // A local LeftDown delivered to the first panel's window marks only that island as
        // interacting.
        pointer.sendLocal(MouseEventKind::LeftDown, notchCentre(first), &fakePanel(first).window);
        QVERIFY(first->isInteracting());
        QVERIFY(!second->isInteracting());

        // While the button is held, dragging to another screen keeps the island open. Releasing
        // there ends the interaction and starts closing.
        pointer.sendLocal(MouseEventKind::LeftDragged, inside(external));
        QCOMPARE(first->hoverState(), HoverState::open);
        pointer.setPressedButtons(Qt::NoButton);
        pointer.sendLocal(MouseEventKind::LeftUp, inside(external));
        QVERIFY(!first->isInteracting());
        QCOMPARE(first->hoverState(), HoverState::closing);

        islands.fakes.clock.advance(1);
        pointer.setLocation(inside(external));
        // The pointer is now over external, so the hot key pins the second island. A global click
        // on the other screen then closes it.
        islands.hotKey.press();
        QVERIFY(second->isKeyboardPinned());
        pointer.sendGlobal(MouseEventKind::LeftDown, inside(builtIn));
        QCOMPARE(second->hoverState(), HoverState::closed);
    }

    void lockedSessionHidesTheIslands()
    {
        Islands islands({builtIn});
        islands.manager.start();
        NotchWindowController *first = islands.at(0);
        islands.hoverOpen(first);

        // Locking closes the open island and hides its panel.
        islands.fakes.sessionLock.setLocked(true);
        QCOMPARE(first->hoverState(), HoverState::closed);
        QVERIFY(!fakePanel(first).shown);

        // While locked, a new panel starts hidden, and messages, the hot key and hover all leave
        // every island closed. The haptics count stays at 1 throughout.
        islands.screens.set({builtIn, external});
        QVERIFY(!fakePanel(islands.at(1)).shown);
        islands.messageHook();
        islands.fakes.pointer.setLocation(inside(builtIn));
        islands.hotKey.press();
        islands.hoverOpen(first);
        for (NotchWindowController *controller : islands.manager.controllers())
            QCOMPARE(controller->hoverState(), HoverState::closed);
        QCOMPARE(islands.fakes.haptics.alignments, 1);

        // Unlocking shows every panel again, and a message then switches the island to Messages as
        // usual.
        islands.fakes.sessionLock.setLocked(false);
        QVERIFY(fakePanel(first).shown);
        QVERIFY(fakePanel(islands.at(1)).shown);
        islands.messageHook();
        QCOMPARE(first->viewModel().selectedTab(), NotchTab::Messages);
    }
};

VANTO_TEST_MAIN(NotchManagerTest)
#include "NotchManagerTest.moc"
