/*
 * Keeps registered panels and overlays stacked above the windows the window manager manages,
 * acting on root substructure events. handleEvent lets a map or configure of a managed window, or
 * a map of one of our own windows, call restackLater(), which queues at most one restack per
 * event-loop turn. restack() reads the root's children bottom first and finds the topmost viewable
 * managed window. It then raises each shown panel and overlay that lies below that window to just
 * above it, and finally puts shown overlays under the lowest shown panel. Windows are held through
 * QPointer, so destroyed ones are dropped at the next restack.
 */
#include "platform/linux/XcbPanelStacking.h"

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <QWindow>
#include <algorithm>
#include <vector>

XcbPanelStacking::XcbPanelStacking(XcbConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    if (!m_connection.isValid())
        return;
    // Selecting substructure notify on the root delivers map and configure events for every
    // top-level window.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection.connection(), m_connection.root(), XCB_CW_EVENT_MASK, &events);
    m_connection.flush();
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
}

void XcbPanelStacking::add(QWindow &panel)
{
    m_panels.append(&panel);
}

void XcbPanelStacking::addOverlay(QWindow &overlay)
{
    m_overlays.append(&overlay);
}

namespace {

bool holds(const QList<QPointer<QWindow>> &windows, xcb_window_t window)
{
    // A destroyed window's null pointer never matches.
    return std::any_of(windows.begin(), windows.end(),
        [window](const QPointer<QWindow> &held) { return held && xcb_window_t(held->winId()) == window; });
}

}

bool XcbPanelStacking::contains(xcb_window_t window) const
{
    return holds(m_panels, window);
}

// A panel mapping again (after the session was unlocked) may lie under
// managed windows as well.
void XcbPanelStacking::handleEvent(const xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY) {
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        // A managed window's map, or the map of one of our override-redirect windows, can leave
        // our windows under others.
        if (map->event == m_connection.root()
            && (!map->override_redirect || contains(map->window) || holds(m_overlays, map->window)))
            restackLater();
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        // Override-redirect configures are skipped. That keeps our own restack requests on panels,
        // which bypass the window manager, from queuing another restack.
        if (configure->event == m_connection.root() && !configure->override_redirect)
            restackLater();
    }
}

// Once per event-loop turn, however many windows moved.
void XcbPanelStacking::restackLater()
{
    if (m_restackQueued)
        return;
    m_restackQueued = true;
    // The flag is cleared when restack() runs, so any events that arrive before then share this
    // one call.
    QMetaObject::invokeMethod(this, &XcbPanelStacking::restack, Qt::QueuedConnection);
}

// Hidden panels stay where they are: one shown again over a screen locker
// would show the island on the lock screen.
void XcbPanelStacking::restack()
{
    m_restackQueued = false;
    // Removing destroyed windows lets the loops below dereference every entry without checking it.
    m_panels.removeAll(nullptr);
    m_overlays.removeAll(nullptr);
    auto *c = m_connection.connection();
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, m_connection.root()), nullptr));
    if (!tree)
        return;
    const std::span<const xcb_window_t> windows(
        xcb_query_tree_children(tree.get()), std::size_t(xcb_query_tree_children_length(tree.get())));
    // If no managed window is viewable, nothing is raised, but overlays are still placed under the
    // panels.
    if (const std::optional<std::size_t> top = topmostManaged(windows))
        raiseAbove(windows, *top);
    lowerOverlays(windows);
    m_connection.flush();
}

void XcbPanelStacking::raiseAbove(std::span<const xcb_window_t> windows, std::size_t top)
{
    auto *c = m_connection.connection();
    for (const QPointer<QWindow> &panel : std::as_const(m_panels) + std::as_const(m_overlays)) {
        const auto id = xcb_window_t(panel->winId());
        // A window missing from the snapshot gets position == windows.size(), which is never below
        // top, so it is left alone.
        const auto position = std::find(windows.begin(), windows.end(), id) - windows.begin();
        // For example, with children [A, P, M] where M at index 2 is the topmost managed window,
        // panel P at index 1 is moved directly above M.
        if (panel->isVisible() && std::size_t(position) < top) {
            const uint32_t aboveTop[] = {windows[top], XCB_STACK_MODE_ABOVE};
            // Each window goes directly above windows[top], so a window raised later ends up under
            // those raised before it.
            xcb_configure_window(c, id, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, aboveTop);
        }
    }
}

// Just under the lowest shown panel.
void XcbPanelStacking::lowerOverlays(std::span<const xcb_window_t> windows)
{
    const auto shown = [](const QPointer<QWindow> &window) { return window->isVisible(); };
    // Windows are bottom first, so the first one that is a shown panel is the lowest.
    const auto lowest = std::find_if(windows.begin(), windows.end(), [this, &shown](xcb_window_t window) {
        return std::any_of(m_panels.begin(), m_panels.end(), [&](const QPointer<QWindow> &panel) {
            return shown(panel) && xcb_window_t(panel->winId()) == window;
        });
    });
    // With no shown panel there is nothing to go under.
    if (lowest == windows.end())
        return;
    for (const QPointer<QWindow> &overlay : std::as_const(m_overlays)) {
        if (!shown(overlay))
            continue;
        const uint32_t belowLowest[] = {*lowest, XCB_STACK_MODE_BELOW};
        xcb_configure_window(m_connection.connection(), xcb_window_t(overlay->winId()),
            XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, belowLowest);
    }
}

// windows in stacking order, bottom first. All questions go out before the
// first answer is awaited: one round trip however many windows there are.
std::optional<std::size_t> XcbPanelStacking::topmostManaged(std::span<const xcb_window_t> windows) const
{
    auto *c = m_connection.connection();
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t window : windows)
        cookies.push_back(xcb_get_window_attributes(c, window));
    std::optional<std::size_t> top;
    // The last match, which is the highest in the stack, wins. A window whose reply fails is
    // skipped.
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, cookies[i], nullptr));
        if (attributes && !attributes->override_redirect && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            top = i;
    }
    return top;
}
