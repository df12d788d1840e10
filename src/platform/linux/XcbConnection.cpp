#include "XcbConnection.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstring>

namespace {

bool createdBy(const xcb_setup_t *setup, xcb_window_t window)
{
    return setup && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

}

XcbConnection::XcbConnection(QObject *parent) : QObject(parent)
{
    m_connection = xcb_connect(nullptr, &m_screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        return;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < m_screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    m_root = screens.data->root;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XcbConnection::drain);
    // Reading a reply can move events into xcb's queue without the socket
    // signalling again, so the queue is also emptied before the loop sleeps.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
        &XcbConnection::drain);
}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(m_connection);
}

bool XcbConnection::isValid() const
{
    return m_root != XCB_NONE && !xcb_connection_has_error(m_connection);
}

xcb_atom_t XcbConnection::atom(const char *name) const
{
    if (!isValid()) {
        return XCB_NONE;
    }
    auto cookie = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
    auto *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

bool XcbConnection::isOwnWindow(xcb_window_t window) const
{
    if (window == XCB_NONE) {
        return false;
    }
    if (isValid() && createdBy(xcb_get_setup(m_connection), window)) {
        return true;
    }
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && createdBy(xcb_get_setup(x11->connection()), window);
}

void XcbConnection::addEventHandler(QObject *owner, EventHandler handler)
{
    m_handlers.append({owner, std::move(handler)});
    connect(owner, &QObject::destroyed, this,
        [this, owner] { m_handlers.removeIf([owner](const Handler &h) { return h.owner == owner; }); });
}

void XcbConnection::flush()
{
    if (isValid()) {
        xcb_flush(m_connection);
    }
}

void XcbConnection::drain()
{
    if (!m_notifier || !m_notifier->isEnabled()) {
        return;
    }
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const auto handlers = m_handlers;
        for (const Handler &h : handlers) {
            if (h.owner) {
                h.handle(event);
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        Q_EMIT lost();
    }
}
