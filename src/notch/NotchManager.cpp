/*
 * Keeps one NotchWindowController per target screen, keyed by screen number, and routes input to
 * them. Between start() and stop() it watches the screens and the display-mode and size settings,
 * rebuilding the list so that islands whose screen remains keep their controller and state.
 * Pointer monitors run only while at least one island exists: global events feed outside presses,
 * pointer moves and opening on file drags, and local events feed presses and releases on the
 * panels. Incoming messages go to closed or opening islands, the hot key to the island under the
 * pointer. m_started makes start() and stop() idempotent, and the destructor stops.
 */
#include "notch/NotchManager.h"

#include "notch/IslandPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/ScreenPort.h"
#include "shared/AppSettings.h"

#include <QPointer>
#include <QWindow>
#include <algorithm>

using HoverState = NotchWindowController::HoverState;

namespace {

// One screen per number; when two screens report the same number, the later wins.
QList<ScreenInfo> keyedByNumber(const QList<ScreenInfo> &screens)
{
    // Removing before appending moves a repeated number to its later position: numbers 1, 2, 1
    // give 2 then 1, holding the second screen numbered 1.
    QList<ScreenInfo> keyed;
    for (const ScreenInfo &screen : screens) {
        keyed.removeIf([&](const ScreenInfo &other) { return other.number == screen.number; });
        keyed.append(screen);
    }
    return keyed;
}

}

// The configuration is read here so configuration() answers before start(); no connection is made
// yet.
NotchManager::NotchManager(
    IslandEnvironment islands, Ports ports, MessageHookSetter setMessageHook, QObject *parent)
    : QObject(parent), m_islands(std::move(islands)), m_ports(ports),
      m_setMessageHook(std::move(setMessageHook)),
      m_configuration(PanelConfiguration::from(m_islands.settings)), m_fileDragDetector(ports.dragPasteboard),
      m_hotKey(ports.hotKey)
{
}

NotchManager::~NotchManager()
{
    // Stopping here tears down the islands and removes the hot key, hook and connections before
    // the members are destroyed.
    stop();
}

void NotchManager::start()
{
    if (m_started)
        return;
    m_started = true;
    // A change made between creation and start has no observer yet to see it.
    m_configuration = PanelConfiguration::from(m_islands.settings);
    rebuildControllers();

    AppSettings *settings = &m_islands.settings;
    // Each connection is kept so stop() can disconnect exactly these.
    m_observations << connect(
        &m_ports.screens, &ScreenPort::changed, this, &NotchManager::rebuildControllers);
    // Queued, so reconfigure runs from the event loop instead of inside the change notification;
    // when several settings change together, later calls find the configuration equal and return.
    for (auto changed : {&AppSettings::displayModeChanged, &AppSettings::islandWidthChanged,
             &AppSettings::expandedContentHeightChanged})
        m_observations << connect(settings, changed, this, &NotchManager::reconfigure, Qt::QueuedConnection);

    if (m_setMessageHook) {
        // The hook may outlive the manager; the QPointer turns a call after destruction into
        // nothing.
        m_setMessageHook([manager = QPointer<NotchManager>(this)] {
            if (manager)
                manager->handleIncomingMessage();
        });
    }
    // Captures this directly; stop() unregisters the key.
    m_hotKey.setOnPress([this] { handleHotKey(); });
    registerHotKey();
    m_observations << connect(settings, &AppSettings::islandShortcutChanged, this,
        &NotchManager::registerHotKey, Qt::QueuedConnection);
}

void NotchManager::stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_hotKey.unregisterKey();
    for (const QMetaObject::Connection &observation : std::as_const(m_observations))
        disconnect(observation);
    m_observations.clear();
    // An empty function removes the hook.
    if (m_setMessageHook)
        m_setMessageHook({});
    // Each controller is torn down before the clear destroys it.
    for (Island &island : m_controllers)
        island.controller->tearDown();
    m_controllers.clear();
    removeMouseMonitors();
}

QList<NotchWindowController *> NotchManager::controllers() const
{
    QList<NotchWindowController *> list;
    for (const Island &island : m_controllers)
        list << island.controller.get();
    return list;
}

NotchWindowController *NotchManager::controller(quint32 screenNumber) const
{
    // Linear search by screen number; null when no island is on that screen.
    const auto found = std::find_if(m_controllers.begin(), m_controllers.end(),
        [&](const Island &island) { return island.screenNumber == screenNumber; });
    return found == m_controllers.end() ? nullptr : found->controller.get();
}

// Existing islands keep their controller and state and only take the new
// geometry; islands are kept in the order of the target screens.
void NotchManager::rebuildControllers()
{
    // Does nothing before start() or after stop().
    if (!m_started)
        return;
    const QList<ScreenInfo> targets
        = keyedByNumber(targetScreens(m_configuration.displayMode, m_ports.screens.screens()));
    // Islands whose screen left the targets are torn down and dropped first; the rest are taken
    // one by one below.
    std::erase_if(m_controllers, [&](const Island &island) {
        const bool gone = std::none_of(targets.begin(), targets.end(),
            [&](const ScreenInfo &screen) { return screen.number == island.screenNumber; });
        if (gone)
            island.controller->tearDown();
        return gone;
    });
    std::vector<Island> next;
    for (const ScreenInfo &screen : targets) {
        // An island on a remaining screen keeps its controller and only takes the new geometry; a
        // new screen gets a new controller.
        std::unique_ptr<NotchWindowController> controller = takeController(screen.number);
        if (controller) {
            controller->setGeometry(NotchGeometry(screen, m_configuration.layout));
            controller->applyGeometry();
        } else {
            controller = std::make_unique<NotchWindowController>(screen, m_configuration.layout, m_islands);
        }
        next.push_back({screen.number, std::move(controller)});
    }
    // Every survivor was taken out above, so the new list replaces the old in target order.
    m_controllers = std::move(next);

    // Install and remove return early when already in that state, so calling either on every
    // rebuild is harmless.
    if (m_controllers.empty())
        removeMouseMonitors();
    else
        installMouseMonitors();
}

std::unique_ptr<NotchWindowController> NotchManager::takeController(quint32 screenNumber)
{
    const auto found = std::find_if(m_controllers.begin(), m_controllers.end(),
        [&](const Island &island) { return island.screenNumber == screenNumber; });
    if (found == m_controllers.end())
        return nullptr;
    std::unique_ptr<NotchWindowController> controller = std::move(found->controller);
    m_controllers.erase(found);
    return controller;
}

void NotchManager::reconfigure()
{
    // Settings are read even before start(); an equal configuration avoids rebuilding the islands.
    const PanelConfiguration configuration = PanelConfiguration::from(m_islands.settings);
    if (!m_started || configuration == m_configuration)
        return;
    m_configuration = configuration;
    rebuildControllers();
}

void NotchManager::registerHotKey()
{
    if (m_started)
        m_hotKey.registerKey(hotKeyModifiers(m_islands.settings.islandShortcut()));
}

void NotchManager::installMouseMonitors()
{
    // A non-empty list means the monitors are already running.
    if (!m_mouseMonitors.isEmpty())
        return;
    PointerMonitorPort *pointer = &m_islands.pointer;
    m_mouseMonitors << connect(
        pointer, &PointerMonitorPort::globalEvent, this, &NotchManager::handleGlobalMouseEvent)
                    << connect(pointer, &PointerMonitorPort::localEvent, this,
                           &NotchManager::handleLocalMouseEvent);
    pointer->start();
}

void NotchManager::removeMouseMonitors()
{
    if (m_mouseMonitors.isEmpty())
        return;
    for (const QMetaObject::Connection &monitor : std::as_const(m_mouseMonitors))
        disconnect(monitor);
    m_mouseMonitors.clear();
    m_islands.pointer.stop();
}

void NotchManager::handleGlobalMouseEvent(MouseEventKind kind, Point location)
{
    switch (kind) {
    case MouseEventKind::LeftDown:
        // The detector notes the press before each island reacts to it as a press outside.
        m_fileDragDetector.noteMouseDown();
        for (const Island &island : m_controllers)
            island.controller->handleOutsideMouseDown();
        break;
    case MouseEventKind::LeftDragged:
        handleFileDrag(location);
        break;
    // Every other kind is handled as a pointer move.
    default:
        for (const Island &island : m_controllers)
            island.controller->handleMouseMoved(location);
        break;
    }
}

// A drag over a closed notch opens it only for a file dragged from another
// application; moving a window or dragging text does not.
void NotchManager::handleFileDrag(Point location)
{
    for (const Island &island : m_controllers) {
        NotchWindowController &controller = *island.controller;
        // Islands not closed just follow the pointer; the detector is asked only when the drag is
        // over a closed notch's hit area.
        if (controller.hoverState() != HoverState::closed)
            controller.handleMouseMoved(location);
        else if (controller.geometry().notchHitRect.contains(location) && m_fileDragDetector.isNewFileDrag())
            controller.beginFileDragOpen();
    }
}

void NotchManager::handleLocalMouseEvent(MouseEventKind kind, Point location, QWindow *window)
{
    switch (kind) {
    case MouseEventKind::LeftDown:
    case MouseEventKind::RightDown:
        for (const Island &island : m_controllers) {
            // A press reaches only the island whose panel owns the window that received it.
            if (island.controller->panel().isPanelWindow(window))
                island.controller->handlePanelMouseDown();
        }
        break;
    case MouseEventKind::LeftUp:
    case MouseEventKind::RightUp:
        for (const Island &island : m_controllers) {
            // A release reaches only islands mid-interaction.
            if (island.controller->isInteracting())
                island.controller->handlePanelMouseUp();
        }
        break;
    case MouseEventKind::Moved:
    case MouseEventKind::LeftDragged:
        for (const Island &island : m_controllers)
            island.controller->handleMouseMoved(location);
        break;
    }
}

// Islands already open or closing keep their state and their timing.
void NotchManager::handleIncomingMessage()
{
    // With the setting off, messages open no island.
    if (!m_islands.settings.opensIslandForMessages())
        return;
    for (const Island &island : m_controllers) {
        const HoverState state = island.controller->hoverState();
        if (state == HoverState::closed || state == HoverState::opening)
            island.controller->openForMessage();
    }
}

// The island of the screen under the pointer, else the first in target order.
void NotchManager::handleHotKey()
{
    if (m_controllers.empty())
        return;
    // The pointer's screen is found by the island's screen frame.
    const Point location = m_islands.pointer.location();
    const auto under = std::find_if(m_controllers.begin(), m_controllers.end(),
        [&](const Island &island) { return island.controller->geometry().screenFrame.contains(location); });
    // With no island under the pointer, the first target screen's island takes the key.
    const Island &target = under == m_controllers.end() ? m_controllers.front() : *under;
    // The search bar setting is passed along so the island knows how to open.
    target.controller->toggleFromHotKey(m_islands.settings.showsSearchBar());
}
