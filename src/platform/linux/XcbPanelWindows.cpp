/*
 * Sets up panel and overlay windows on X. It marks them with the dock window type and sets their
 * input and bounding shapes. It also tracks whether a compositor owns this screen's _NET_WM_CM_S
 * selection and moves keyboard focus to a panel and back. Each window is also registered with the
 * stacking member, whose contains() tells takeFocus whether the current focus is already one of
 * our panels. takeFocus records the window to return focus to, and giveBackFocus restores it only
 * for the panel that took it.
 */
#include "platform/linux/XcbPanelWindows.h"

#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"
#include "platform/linux/XcbSelectionWatch.h"

#include <QGuiApplication>
#include <QWindow>
#include <utility>
#include <vector>
#include <xcb/shape.h>

namespace {

xcb_connection_t *qtConnection()
{
    // Null when the application is not on the X11 platform. Every caller then does nothing.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Over Qt's connection, so the shape follows Qt's own requests for the window.
void setShape(QWindow &window, xcb_shape_kind_t kind, const QRegion &region)
{
    auto *c = qtConnection();
    if (!c)
        return;
    // Regions are in device-independent pixels. For example, at scale 1.5 the rectangle (10,20
    // 100x30) becomes (15,30 150x45), truncated to X's 16-bit fields.
    const qreal scale = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect &r : region) {
        rectangles.push_back({int16_t(r.x() * scale), int16_t(r.y() * scale), uint16_t(r.width() * scale),
            uint16_t(r.height() * scale)});
    }
    // SO_SET replaces the previous shape, so an empty region leaves an empty shape.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(window.winId()),
        0, 0, uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(c);
}

}

XcbPanelWindows::XcbPanelWindows(XcbConnection &connection, QObject *parent)
    : PanelWindowPort(parent), m_connection(connection), m_stacking(connection)
{
    if (!m_connection.isValid())
        return;
    // On an invalid connection both atoms stay XCB_NONE, and setDockType then does nothing.
    std::tie(m_windowType, m_dockType) = std::tuple_cat(
        internAtoms(m_connection.connection(), {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"}));
    watchCompositor();
}

void XcbPanelWindows::watchCompositor()
{
    // For example, screen 0 gives _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(m_connection.screenNumber());
    const char *const names[] = {name.constData()};
    const auto [selection] = internAtoms(m_connection.connection(), names);
    // The initial state is true unless watch() returns XCB_NONE. Later owner changes arrive
    // through the callback.
    m_hasCompositor = m_connection.selectionWatch().watch(selection, this, [this](xcb_window_t owner) {
        setCompositorOwner(owner);
    }) != XCB_NONE;
}

void XcbPanelWindows::setCompositorOwner(xcb_window_t owner)
{
    const bool present = owner != XCB_NONE;
    // Only a change between present and absent is signalled. One compositor replacing another
    // emits nothing.
    if (present == m_hasCompositor)
        return;
    m_hasCompositor = present;
    Q_EMIT compositorChanged();
}

// The type only tells compositors what the window is (docks get no shadow);
// the window manager never sees it.
void XcbPanelWindows::preparePanel(QWindow &window)
{
    m_stacking.add(window);
    setDockType(window);
}

void XcbPanelWindows::prepareOverlay(QWindow &window)
{
    m_stacking.addOverlay(window);
    setDockType(window);
}

void XcbPanelWindows::setDockType(QWindow &window)
{
    auto *c = qtConnection();
    if (!c || m_windowType == XCB_NONE)
        return;
    // The property is replaced with a single 32-bit atom, the dock type.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), m_windowType, XCB_ATOM_ATOM,
        32, 1, &m_dockType);
    xcb_flush(c);
}

void XcbPanelWindows::setInputRegion(QWindow &window, const QRegion &region)
{
    setShape(window, XCB_SHAPE_SK_INPUT, region);
}

void XcbPanelWindows::setVisibleRegion(QWindow &window, const std::optional<QRegion> &region)
{
    auto *c = qtConnection();
    // With no region, a None mask removes the bounding shape, so the whole window rectangle shows
    // again.
    if (c && !region) {
        xcb_shape_mask(
            c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, xcb_window_t(window.winId()), 0, 0, XCB_NONE);
        xcb_flush(c);
    } else if (region) {
        setShape(window, XCB_SHAPE_SK_BOUNDING, *region);
    }
}

xcb_window_t XcbPanelWindows::inputFocus() const
{
    auto *c = m_connection.connection();
    const XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // XCB_NONE if the request fails.
    return reply ? reply->focus : XCB_NONE;
}

// Straight from the X server rather than through the window manager, which
// gives no focus to a window it does not manage.
void XcbPanelWindows::takeFocus(QWindow &window)
{
    if (!m_connection.isValid())
        return;
    const xcb_window_t focus = inputFocus();
    // When focus moves from one panel to another, the window focused before the first panel is
    // kept. This way giving focus back never lands on a panel.
    if (!m_stacking.contains(focus))
        m_previousFocus = focus;
    m_focusedPanel = xcb_window_t(window.winId());
    xcb_set_input_focus(m_connection.connection(), XCB_INPUT_FOCUS_PARENT, m_focusedPanel, XCB_CURRENT_TIME);
    m_connection.flush();
}

// The window that had the focus may be gone by now; pointer-root focus then
// lets the window manager pick one, as it does when a focused window closes.
void XcbPanelWindows::giveBackFocus(QWindow &window)
{
    const auto id = xcb_window_t(window.winId());
    // Only the panel that last took focus can hand it back. For any other window this does
    // nothing.
    if (id != m_focusedPanel)
        return;
    m_focusedPanel = XCB_NONE;
    const xcb_window_t previous = std::exchange(m_previousFocus, XCB_NONE);
    // If focus has already left this panel, it is not taken back. The stored window is dropped
    // either way.
    if (!m_connection.isValid() || inputFocus() != id)
        return;
    auto *c = m_connection.connection();
    const xcb_window_t target = previous != XCB_NONE ? previous : xcb_window_t(XCB_INPUT_FOCUS_POINTER_ROOT);
    const auto cookie
        = xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
    // If the earlier window is gone, the checked request fails and focus falls back to pointer
    // root.
    if (XcbReply<xcb_generic_error_t>(xcb_request_check(c, cookie)))
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    m_connection.flush();
}
