/*
 * Asks the window manager to activate windows. The constructor interns the _NET_ACTIVE_WINDOW
 * atom, records the XInput major opcode, and hooks the connection's events so noteUserTime keeps
 * the time of the latest raw button press. activate() sends at once for an exposed window, or
 * parks one window behind an event filter until its Expose. sendActivation() puts the stored time
 * into the message.
 */
#include "platform/linux/XcbWindowActivation.h"

#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"

#include <QEvent>
#include <QWindow>
#include <xcb/xinput.h>

namespace {
// EWMH source indication: a pager or taskbar, acting for the user.
constexpr quint32 sourcePager = 2;
}

XcbWindowActivation::XcbWindowActivation(XcbConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    if (!connection.isValid())
        return;
    static const char *const names[] = {"_NET_ACTIVE_WINDOW"};
    m_activeWindow = internAtoms(connection.connection(), names)[0];
    const xcb_query_extension_reply_t *xinput
        = xcb_get_extension_data(connection.connection(), &xcb_input_id);
    if (xinput && xinput->present)
        m_xinputOpcode = xinput->major_opcode;
    // The pointer monitor selects raw button presses on the root window; their
    // times are the user's own, wherever the click landed.
    connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { noteUserTime(event); });
}

void XcbWindowActivation::activate(QWindow &window)
{
    if (window.isExposed()) {
        sendActivation(window);
        return;
    }
    // Only one window waits at a time: a newer request replaces the older, whose filter is
    // removed, so it is no longer activated.
    if (m_pending)
        m_pending->removeEventFilter(this);
    m_pending = &window;
    window.installEventFilter(this);
}

bool XcbWindowActivation::eventFilter(QObject *watched, QEvent *event)
{
    // m_pending is a QPointer and reads null once its window is destroyed, so a dead window never
    // matches here.
    if (watched == m_pending && event->type() == QEvent::Expose && m_pending->isExposed()) {
        QWindow *window = m_pending;
        m_pending = nullptr;
        window->removeEventFilter(this);
        sendActivation(*window);
    }
    // The event passes on to the window either way.
    return QObject::eventFilter(watched, event);
}

void XcbWindowActivation::noteUserTime(const xcb_generic_event_t *event)
{
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    // Generic events carry the extension's major opcode; a zero opcode means XInput was absent, so
    // nothing is recorded.
    if (!m_xinputOpcode || (event->response_type & 0x7f) != XCB_GE_GENERIC
        || generic->extension != m_xinputOpcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return;
    m_userTime = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event)->time;
}

void XcbWindowActivation::sendActivation(QWindow &window)
{
    window.raise();
    // Without a connection or the atom, Qt's own activation request is used instead.
    if (!m_connection.isValid() || m_activeWindow == XCB_NONE) {
        window.requestActivate();
        return;
    }
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = m_activeWindow;
    message.data.data32[0] = sourcePager;
    // Stays XCB_CURRENT_TIME until the first raw button press is seen.
    message.data.data32[1] = m_userTime;
    message.data.data32[2] = XCB_NONE;
    // Sent to the root window with the substructure masks, as EWMH requires for requests to the
    // window manager; the flush sends it now rather than when the output buffer next goes out.
    xcb_send_event(m_connection.connection(), false, m_connection.root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    m_connection.flush();
}
