/*
 * Runs one island's hover state machine. Pointer moves, clicks, the hot key, file drags and
 * messages move HoverState through closed, opening, open and closing. These transitions arm
 * m_pendingHoverTask, the one pending task, or call expand or collapse, which set the panel's
 * click area and start the view model's staged animation. A hover opens only after the pointer
 * rests over the notch for a whole delay. A held button or modal interaction keeps an open island
 * open, and while locked or torn down the pointer, hot key, drag and message handlers return
 * early.
 */
#include "notch/NotchWindowController.h"

#include "notch/IslandPanel.h"
#include "platform/HapticsPort.h"
#include "platform/PointerMonitorPort.h"
#include "platform/SessionLockPort.h"
#include "shared/AppSettings.h"

#include <cmath>

namespace {

// At or below this speed the pointer counts as resting: 3 points in 0.01 s is exactly 300 and
// still rests.
constexpr double restingSpeed = 300; // points per second
// Floor on the sample interval so equal uptimes do not divide by zero; a 1-point move then reads
// as 1000 points per second.
constexpr double shortestSampleInterval = 0.001;
constexpr double hoverCloseDelay = 0.25;
constexpr double messageCloseDelay = 6;
// Clock readings that differ by less than this count as equal, so a wait that
// ended on time is not re-armed for a rounding error.
constexpr double clockResolution = 1e-6;

QSizeF toQSize(Size size)
{
    return {size.width, size.height};
}

}

NotchWindowController::NotchWindowController(const ScreenInfo &screen, const IslandLayout &layout,
    const IslandEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment), m_viewModel(environment.clock, environment.reduceMotion),
      m_geometry(screen, layout), m_locked(environment.sessionLock.isLocked()),
      m_pendingHoverTask(environment.clock, this)
{
    // The panel starts out passing clicks through, gets its sizes from applyGeometry, and is shown
    // only when not locked.
    m_panel = m_environment.makePanel(m_viewModel, m_geometry.panelFrame);
    m_panel->setAcceptsMouse(false, {});
    applyGeometry();
    if (!m_locked)
        m_panel->setShown(true);
    m_viewModel.setOnDismissRequest([this] { requestDismiss(); });
    IslandPanel *panel = m_panel.get();
    // Queued, so the hover rules re-run after the panel has lost key status; moveWhileOpen then no
    // longer keeps the island open for text editing.
    m_tasks << connect(
        panel, &IslandPanel::resignedKey, this,
        [this] { handleMouseMoved(m_environment.pointer.location()); }, Qt::QueuedConnection);
    m_tasks << connect(
        panel, &IslandPanel::modalInteractionStarted, this, &NotchWindowController::beginModalInteraction);
    m_tasks << connect(
        panel, &IslandPanel::modalInteractionFinished, this, &NotchWindowController::endModalInteraction);
    m_tasks << connect(
        &m_environment.sessionLock, &SessionLockPort::lockedChanged, this, &NotchWindowController::setLocked);
}

NotchWindowController::~NotchWindowController()
{
    tearDown();
}

void NotchWindowController::applyGeometry()
{
    m_viewModel.setNotchSize(toQSize(m_geometry.notchSize));
    m_viewModel.setOpenSize(toQSize(m_geometry.openSize));
    m_panel->setFrame(m_geometry.panelFrame);
    if (m_acceptsMouse)
        m_panel->setAcceptsMouse(true, m_geometry.openHitRect);
}

void NotchWindowController::handleMouseMoved(Point location)
{
    if (!isActive())
        return;
    // Clears a held button whose release was not seen, once the pointer moves with no button down.
    if (m_isInteracting && m_environment.pointer.pressedButtons() == Qt::NoButton)
        m_isInteracting = false;
    switch (m_hoverState) {
    case HoverState::closed:
        if (m_geometry.notchHitRect.contains(location)) {
            m_hoverState = HoverState::opening;
            const double now = m_environment.clock.uptime();
            // Rest timing starts at entry, and this first sample is what the next move's speed is
            // measured from.
            m_restingSince = now;
            m_lastHoverSample = HoverSample {location, now};
            scheduleHoverOpen();
        }
        break;
    case HoverState::opening:
        moveWhileOpening(location);
        break;
    case HoverState::open:
        moveWhileOpen(location);
        break;
    case HoverState::closing:
        // Coming back into the open rect during the close delay cancels the pending collapse.
        if (m_geometry.openHitRect.contains(location)) {
            cancelPendingHover();
            m_hoverState = HoverState::open;
        }
        break;
    }
}

void NotchWindowController::moveWhileOpening(Point location)
{
    if (!m_geometry.notchHitRect.contains(location)) {
        cancelPendingHover();
        m_hoverState = HoverState::closed;
        return;
    }
    const double now = m_environment.clock.uptime();
    if (m_lastHoverSample) {
        const double distance = std::hypot(
            location.x - m_lastHoverSample->location.x, location.y - m_lastHoverSample->location.y);
        const double interval = now - m_lastHoverSample->uptime;
        const double speed
            = distance / (interval <= shortestSampleInterval ? shortestSampleInterval : interval);
        // Written negated so a NaN speed also counts as moving and restarts the rest.
        if (!(speed <= restingSpeed))
            m_restingSince = now;
    }
    m_lastHoverSample = HoverSample {location, now};
}

void NotchWindowController::moveWhileOpen(Point location)
{
    const bool inside = m_geometry.openHitRect.contains(location);
    // A hot-key-opened island ignores the pointer until it first enters the open rect; from then
    // on the hover rules below apply.
    if (m_isKeyboardPinned) {
        if (inside)
            m_isKeyboardPinned = false;
        return;
    }
    if (isHeld() || inside)
        return;
    if (m_panel->isKeyWindow() && m_panel->isEditingText())
        return;
    m_hoverState = HoverState::closing;
    // Waits 0.25 s in closing; handleMouseMoved returns it to open if the pointer comes back.
    schedulePendingAction(hoverCloseDelay, &NotchWindowController::collapse);
}

void NotchWindowController::handleOutsideMouseDown()
{
    if (!isActive())
        return;
    // A click outside cancels a pending hover open and closes a pinned island; a hover-opened
    // island is left to the hover rules.
    if (m_hoverState == HoverState::opening) {
        cancelPendingHover();
        m_hoverState = HoverState::closed;
    } else if (m_isKeyboardPinned) {
        cancelPendingHover();
        if (m_hoverState != HoverState::closed)
            collapse();
    }
}

void NotchWindowController::handlePanelMouseDown()
{
    if (!isActive())
        return;
    m_isInteracting = true;
    if (m_hoverState == HoverState::closing) {
        cancelPendingHover();
        m_hoverState = HoverState::open;
    }
}

void NotchWindowController::handlePanelMouseUp()
{
    // Only a release after a seen press counts; re-running the hover rules then starts the close
    // delay if the pointer was let go outside.
    if (!isActive() || !m_isInteracting)
        return;
    m_isInteracting = false;
    handleMouseMoved(m_environment.pointer.location());
}

// An open context menu or a drag started from the island holds it open like a
// held button; the hover rules apply again once the last one ends.
void NotchWindowController::beginModalInteraction()
{
    if (!isActive())
        return;
    ++m_modalInteractions;
    if (m_hoverState == HoverState::closing) {
        cancelPendingHover();
        m_hoverState = HoverState::open;
    }
}

void NotchWindowController::endModalInteraction()
{
    // Keeps the count from going negative, for example when locking reset it to zero while a menu
    // was open.
    if (m_modalInteractions == 0)
        return;
    if (--m_modalInteractions == 0)
        handleMouseMoved(m_environment.pointer.location());
}

void NotchWindowController::beginFileDragOpen()
{
    // Unlike hover, a file drag opens on the Shelf tab after the hover delay without checking for
    // rest.
    if (!isActive() || m_hoverState != HoverState::closed)
        return;
    m_hoverState = HoverState::opening;
    schedulePendingAction(
        hoverOpenDelay(m_environment.settings.hoverOpenSpeed()), &NotchWindowController::expandOnShelf);
}

void NotchWindowController::openForMessage()
{
    // A message never replaces an open or closing island; it opens from closed or takes over a
    // pending hover open.
    if (!isActive() || (m_hoverState != HoverState::closed && m_hoverState != HoverState::opening))
        return;
    cancelPendingHover();
    expand(NotchTab::Messages);
    // Opened with the pointer elsewhere, the island closes after 6 s unless the pointer enters the
    // open rect first.
    if (!m_geometry.openHitRect.contains(m_environment.pointer.location())) {
        m_hoverState = HoverState::closing;
        schedulePendingAction(messageCloseDelay, &NotchWindowController::collapse);
    }
}

void NotchWindowController::toggleFromHotKey(bool focusSearch)
{
    if (!isActive())
        return;
    // The hot key toggles: a press while open closes it.
    if (m_hoverState == HoverState::open || m_hoverState == HoverState::closing) {
        requestDismiss();
        return;
    }
    cancelPendingHover();
    expand(NotchTab::Home);
    // Pinned so the pointer being elsewhere does not start the hover close.
    m_isKeyboardPinned = true;
    if (focusSearch) {
        m_viewModel.setPendingSearchFocus(true);
        m_panel->makeKey();
    }
}

void NotchWindowController::requestDismiss()
{
    if (m_tornDown)
        return;
    cancelPendingHover();
    if (m_hoverState != HoverState::closed)
        collapse();
}

void NotchWindowController::tearDown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    cancelPendingHover();
    // After this no panel or session-lock signal reaches the controller.
    for (const QMetaObject::Connection &task : std::as_const(m_tasks))
        disconnect(task);
    m_tasks.clear();
    // Cleared so a view can no longer call into a torn-down controller.
    m_viewModel.setOnDismissRequest(nullptr);
    m_viewModel.cancelTransition();
    m_panel->giveUpKeyFocus();
    m_panel->close();
}

void NotchWindowController::expand(std::optional<NotchTab> tab)
{
    // A nullopt tab, as hover passes, keeps the current tab.
    if (tab && *tab != m_viewModel.selectedTab())
        m_viewModel.setSelectedTab(*tab);
    m_hoverState = HoverState::open;
    setAcceptsMouse(true);
    m_viewModel.expand();
    if (m_environment.settings.playsHaptics())
        m_environment.haptics.performAlignment();
}

void NotchWindowController::collapse()
{
    m_hoverState = HoverState::closed;
    m_isKeyboardPinned = false;
    m_viewModel.setPendingSearchFocus(false);
    setAcceptsMouse(false);
    m_panel->giveUpKeyFocus();
    m_viewModel.collapse();
}

void NotchWindowController::scheduleHoverOpen()
{
    const double delay = hoverOpenDelay(m_environment.settings.hoverOpenSpeed());
    waitForRest(delay, delay);
}

// Opens only once the pointer has rested for one whole delay; a fast move while
// waiting moves restingSince, and the wait goes on for what is left.
void NotchWindowController::waitForRest(double delay, double remaining)
{
    m_pendingHoverTask.start(remaining, [this, delay] {
        const double elapsed = m_environment.clock.uptime() - m_restingSince;
        // Example with a 0.3 s delay: if a fast move set restingSince 0.2 s after the wait began,
        // elapsed is 0.1 when it fires, so it waits another 0.2 s.
        if (elapsed + clockResolution < delay)
            waitForRest(delay, delay - elapsed);
        else
            expand(std::nullopt);
    });
}

void NotchWindowController::schedulePendingAction(double seconds, void (NotchWindowController::*action)())
{
    m_pendingHoverTask.start(seconds, [this, action] { (this->*action)(); });
}

void NotchWindowController::cancelPendingHover()
{
    m_pendingHoverTask.cancel();
}

void NotchWindowController::setAcceptsMouse(bool accepts)
{
    m_acceptsMouse = accepts;
    m_panel->setAcceptsMouse(accepts, accepts ? m_geometry.openHitRect : Rect {});
}

// Nothing of an island shows over the lock screen, and nothing opens it there.
void NotchWindowController::setLocked(bool locked)
{
    if (m_tornDown || locked == m_locked)
        return;
    if (locked) {
        cancelPendingHover();
        m_isInteracting = false;
        // Holds are reset so they do not keep the island open after unlock.
        m_modalInteractions = 0;
        if (m_hoverState != HoverState::closed)
            collapse();
        m_hoverState = HoverState::closed;
    }
    m_locked = locked;
    m_panel->setShown(!locked);
}
