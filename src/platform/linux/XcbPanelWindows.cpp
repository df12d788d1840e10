#include "platform/linux/XcbPanelWindows.h"

#include "platform/linux/XcbConnection.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xfixes.h>

namespace {
xcb_connection_t *qtConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

void setAtoms(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, const std::vector<xcb_atom_t> &values)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
        uint32_t(values.size()), values.data());
}
}

XcbPanelWindows::XcbPanelWindows(XcbConnection &watch, QObject *parent)
    : PanelWindowPort(parent), m_watch(watch)
{
    if (m_watch.isValid())
        watchCompositor();
}

xcb_atom_t XcbPanelWindows::atom(const char *name) const
{
    auto *c = qtConnection();
    if (!c)
        return XCB_NONE;
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

void XcbPanelWindows::preparePanel(QWindow &window)
{
    auto *c = qtConnection();
    if (!c)
        return;
    const auto id = xcb_window_t(window.winId());
    setAtoms(c, id, atom("_NET_WM_WINDOW_TYPE"), {atom("_NET_WM_WINDOW_TYPE_DOCK")});
    setAtoms(c, id, atom("_NET_WM_STATE"),
        {atom("_NET_WM_STATE_ABOVE"), atom("_NET_WM_STATE_STICKY"), atom("_NET_WM_STATE_SKIP_TASKBAR"),
            atom("_NET_WM_STATE_SKIP_PAGER")});
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(c);
}

void XcbPanelWindows::setInputRegion(QWindow &window, const QRegion &region)
{
    auto *c = qtConnection();
    if (!c)
        return;
    const qreal scale = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect &r : region) {
        rectangles.push_back({int16_t(r.x() * scale), int16_t(r.y() * scale), uint16_t(r.width() * scale),
            uint16_t(r.height() * scale)});
    }
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
        xcb_window_t(window.winId()), 0, 0, uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(c);
}

void XcbPanelWindows::watchCompositor()
{
    auto *c = m_watch.connection();
    const auto *extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return;
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
    m_xfixesEvent = extension->first_event;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(m_watch.screenNumber());
    m_compositorSelection = m_watch.atom(name.constData());
    m_watchWindow = xcb_generate_id(c);
    xcb_create_window(c, 0, m_watchWindow, m_watch.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_xfixes_select_selection_input(c, m_watchWindow, m_compositorSelection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    m_watch.flush();
    m_watch.addEventHandler(this, [this](const xcb_generic_event_t *event) {
        if ((event->response_type & 0x7f) == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
            readCompositor();
    });
    readCompositor();
}

void XcbPanelWindows::readCompositor()
{
    auto *c = m_watch.connection();
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_compositorSelection), nullptr),
        &std::free);
    const bool present = reply && reply->owner != XCB_NONE;
    if (present == m_hasCompositor)
        return;
    m_hasCompositor = present;
    Q_EMIT compositorChanged();
}

void XcbPanelWindows::rememberFocus()
{
    auto *c = qtConnection();
    if (!c)
        return;
    Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    m_previousFocus = reply ? reply->focus : XCB_NONE;
}

void XcbPanelWindows::restoreFocus()
{
    auto *c = qtConnection();
    if (!c || m_previousFocus == XCB_NONE)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, m_previousFocus, XCB_CURRENT_TIME);
    xcb_flush(c);
    m_previousFocus = XCB_NONE;
}
