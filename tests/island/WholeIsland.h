/*
 * Builds every tab's feature over fakes on top of CompactIsland and shows the island view in a
 * QQuickWindow of its own. Members are constructed in declaration order, so the fakes and the
 * temporary home exist before the features that take them, and the features before the context and
 * view host. The constructor runs each start-up step across all registered features. The
 * destructor drops the window first, then runs each quit step the same way. Tests call showOpen,
 * which makes the window on first use, and call settle after a change so layouts are read only
 * after a drawn frame.
 */
#pragma once

#include "fakes/CompactIsland.h"
#include "fakes/FakeCalendarStore.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeContacts.h"
#include "fakes/FakeContextMenu.h"
#include "fakes/FakeFileShare.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHttpClient.h"
#include "fakes/FakeMediaPlayers.h"
#include "fakes/FakeMessageSender.h"
#include "fakes/FakePanelWindows.h"
#include "fakes/FakePointerMonitor.h"
#include "fakes/FakeProcessLauncher.h"
#include "fakes/FakeReminderStore.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeScreenshotSource.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeThumbnails.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/QuickItems.h"
#include "features/calendar/CalendarFeature.h"
#include "features/clipboard/ClipboardFeature.h"
#include "features/home/HomeFeature.h"
#include "features/live/NowPlayingFeature.h"
#include "features/live/TimerFeature.h"
#include "features/messages/MessagesFeature.h"
#include "features/notes/NotesFeature.h"
#include "features/shelf/ShelfFeature.h"
#include "notch/IslandContext.h"
#include "notch/NotchViewHost.h"
#include "platform/linux/GioDesktopApplications.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"

#include <QMetaEnum>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The open island with every tab's feature over fakes, past their start-up
// steps, in a window of its own: what a user reaches with the pointer, the
// keyboard or assistive technology.
struct WholeIsland : CompactIsland {
    // Holds chat.db, note.txt and any files a test writes, and removes them when the island is
    // destroyed.
    QTemporaryDir home;
    FakeMediaPlayers players;
    FakeClipboard clipboard;
    FakeFolderWatch folderWatch;
    FakeContacts contacts;
    FakeMessageSender sender;
    FakeSound sound;
    FakeHttpClient http;
    FakeWorkspace workspace;
    FakeProcessLauncher launcher;
    FakeScreens screens;
    FakePointerMonitor pointer;
    FakePanelWindows windows;
    GioDesktopApplications applications;
    FakeCalendarStore calendarStore;
    FakeReminderStore reminderStore;
    FakeThumbnails thumbnails;
    FakeScreenshotSource screenshots;
    FakeFileShare fileShare;
    FakeContextMenu menu;
    LibarchiveZip archiver;
    NoReplaceConversionFiles conversionFiles;

    // Each feature takes the registry plus references to members declared above it, which are
    // already built when it is constructed.
    NowPlayingFeature nowPlaying {registry, players, clock, motion};
    ClipboardFeature clipboardHistory {registry, clipboard, settings, clock};
    MessagesFeature messages {
        registry, settings, clock, {folderWatch, contacts, sender}, home.filePath("chat.db")};
    TimerFeature timer {registry, clock, settings, alerts, sound};
    HomeFeature homeTab {registry, settings, clock,
        {http, workspace, launcher, motion, screens, pointer, windows, applications}};
    CalendarFeature calendar {registry, calendarStore, clock, workspace};
    NotesFeature notes {registry, reminderStore, clock, sound, home.filePath("note.txt")};
    ShelfFeature shelf {registry, settings, alerts,
        {defaults, thumbnails, screenshots, fileShare, menu, archiver, conversionFiles, sound}};

    IslandContext context {&island};
    NotchViewHost host {island, settings, compact, context, registry};
    QQmlEngine engine;
    // Null until showClosed; holding it by pointer lets the destructor drop it before the features
    // quit.
    std::unique_ptr<QQuickWindow> window;
    // Not owned here; it lives under the window's content item.
    QQuickItem *view = nullptr;

    WholeIsland()
    {
        // Steps run in the enum's key order, and every feature finishes one step before any starts
        // the next: with steps A and B and features X and Y, the calls go X.A, Y.A, X.B, Y.B.
        const QMetaEnum steps = QMetaEnum::fromType<Feature::StartUpStep>();
        for (int i = 0; i < steps.keyCount(); ++i) {
            for (Feature *feature : registry.features())
                feature->startUp(Feature::StartUpStep(steps.value(i)));
        }
        island.setOpenSize({620, 154});
    }

    ~WholeIsland()
    {
        // Dropping the window first removes the view and its items before any feature quits.
        window.reset();
        const QMetaEnum steps = QMetaEnum::fromType<Feature::QuitStep>();
        for (int i = 0; i < steps.keyCount(); ++i) {
            for (Feature *feature : registry.features())
                feature->quit(Feature::QuitStep(steps.value(i)));
        }
    }

    // Shows the closed island.
    void showClosed()
    {
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::black);
        window->resize(700, 260);
        // The view is parented to the window's content item; with no view there is nothing to
        // test, so the run stops.
        view = host.create(engine, window->contentItem());
        if (!view)
            qFatal("The island view was never made");
        window->show();
        // Until the window is exposed, no frame is drawn and settle would time out.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("The window was never exposed");
    }

    // Opens the island on `tab`, its content fully revealed.
    void showOpen(NotchTab tab)
    {
        // An existing window is kept, so a reopen after a collapse shows the same view.
        if (!window)
            showClosed();
        island.setSelectedTab(tab);
        island.expand();
        // A short step of the fake clock, then a real-time wait, with qWaitFor's default timeout,
        // until the content sits at opacity and scale of exactly 1.
        clock.advance(0.1);
        if (!QTest::qWaitFor([this] {
                QQuickItem *content = findItem(view, "content");
                return content && content->opacity() == 1.0 && content->scale() == 1.0;
            }))
            qFatal("The open island never settled");
        settle();
    }

    // Layouts have settled once a frame was drawn since the last change.
    void settle()
    {
        // The spy is made before the update request so the swap it asks for cannot be missed.
        QSignalSpy drawn(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        if (!drawn.wait(5000))
            qFatal("No frame was drawn");
    }
};
