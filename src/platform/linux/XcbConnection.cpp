// GLib before Qt: Qt's keyword macros clash with GLib's headers.
#include <glib.h>

#include "platform/linux/XcbConnection.h"

#include "platform/linux/XcbReply.h"
#include "platform/linux/XcbSelectionWatch.h"

#include <QGuiApplication>
#include <QSocketNotifier>

namespace {

// Events handled before the event loop gets a turn again: a client flooding
// the server with events cannot hold up the user interface.
constexpr int eventsPerBatch = 256;

bool createdBy(const xcb_setup_t *setup, xcb_window_t window)
{
    return setup && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

// Qt's xcb plugin ends the process as soon as it finds its own connection
// broken. This source looks first: it runs at a higher priority than Qt's event
// sources, so in the turn of the loop where the break shows, only it runs.
struct DisplayWatch {
    GSource source;
    xcb_connection_t *display;
    XcbConnection *owner;
};

gboolean isDisplayClosed(GSource *source, gint *timeout)
{
    if (timeout)
        *timeout = -1;
    return xcb_connection_has_error(reinterpret_cast<DisplayWatch *>(source)->display) != 0;
}

gboolean checkDisplay(GSource *source)
{
    return isDisplayClosed(source, nullptr);
}

gboolean reportDisplayClosed(GSource *source, GSourceFunc, gpointer)
{
    Q_EMIT reinterpret_cast<DisplayWatch *>(source)->owner->displayClosed();
    return G_SOURCE_REMOVE;
}

GSourceFuncs displayWatchFunctions = {isDisplayClosed, checkDisplay, reportDisplayClosed, nullptr, {}, {}};

// The break can also show in the middle of a turn of the loop, where Qt finds it
// first: it then warns and ends the process as soon as the warning returns. The
// warning is the last moment the app still gets to run its quit sequence.
XcbConnection *displayLossOwner = nullptr;
QtMessageHandler nextMessageHandler = nullptr;

void catchDisplayLoss(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && displayLossOwner && message.startsWith(u"The X11 connection broke")) {
        Q_EMIT displayLossOwner->displayClosed();
        return;
    }
    if (nextMessageHandler)
        nextMessageHandler(type, context, message);
}

}

XcbConnection::XcbConnection(QObject *parent) : QObject(parent)
{
    watchDisplay();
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
    watchQueue();
}

// Reading a reply can move events into xcb's queue without the socket
// signalling again. The loop looks at the queue on every turn, also on the
// turns that do not sleep (a nested loop that only polls would never empty it
// otherwise).
struct XcbConnection::QueueWatch {
    GSource source;
    XcbConnection *owner;

    static XcbConnection &ownerOf(GSource *source) { return *reinterpret_cast<QueueWatch *>(source)->owner; }
    static gboolean prepare(GSource *source, gint *timeout)
    {
        *timeout = -1;
        return ownerOf(source).holdQueuedEvent();
    }
    static gboolean check(GSource *source) { return ownerOf(source).holdQueuedEvent(); }
    static gboolean dispatch(GSource *source, GSourceFunc, gpointer)
    {
        ownerOf(source).drain();
        return G_SOURCE_CONTINUE;
    }
    static inline GSourceFuncs functions = {prepare, check, dispatch, nullptr, {}, {}};
};

void XcbConnection::watchQueue()
{
    auto *watch = reinterpret_cast<QueueWatch *>(g_source_new(&QueueWatch::functions, sizeof(QueueWatch)));
    watch->owner = this;
    g_source_attach(&watch->source, g_main_context_default());
    m_queueWatch = &watch->source;
}

bool XcbConnection::holdQueuedEvent()
{
    if (!m_notifier || !m_notifier->isEnabled())
        return false;
    if (!m_held)
        m_held.reset(xcb_poll_for_queued_event(m_connection));
    return m_held != nullptr;
}

XcbConnection::~XcbConnection()
{
    if (m_queueWatch) {
        g_source_destroy(m_queueWatch);
        g_source_unref(m_queueWatch);
    }
    if (m_displayWatch) {
        g_source_destroy(m_displayWatch);
        g_source_unref(m_displayWatch);
        qInstallMessageHandler(nextMessageHandler);
        displayLossOwner = nullptr;
    }
    m_selectionWatch.reset();
    xcb_disconnect(m_connection);
}

void XcbConnection::watchDisplay()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    auto *watch
        = reinterpret_cast<DisplayWatch *>(g_source_new(&displayWatchFunctions, sizeof(DisplayWatch)));
    watch->display = x11->connection();
    watch->owner = this;
    g_source_set_priority(&watch->source, G_PRIORITY_HIGH);
    g_source_attach(&watch->source, g_main_context_default());
    m_displayWatch = &watch->source;
    displayLossOwner = this;
    nextMessageHandler = qInstallMessageHandler(catchDisplayLoss);
}

bool XcbConnection::isValid() const
{
    return m_root != XCB_NONE && !xcb_connection_has_error(m_connection);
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

XcbSelectionWatch &XcbConnection::selectionWatch()
{
    if (!m_selectionWatch)
        m_selectionWatch = std::make_unique<XcbSelectionWatch>(*this);
    return *m_selectionWatch;
}

void XcbConnection::drain()
{
    m_drainQueued = false;
    if (!m_notifier || !m_notifier->isEnabled()) {
        return;
    }
    int handled = 0;
    for (; handled < eventsPerBatch; ++handled) {
        const XcbReply<xcb_generic_event_t> event(
            m_held ? m_held.release() : xcb_poll_for_event(m_connection));
        if (!event)
            break;
        const auto handlers = m_handlers;
        for (const Handler &h : handlers) {
            if (h.owner) {
                h.handle(event.get());
            }
        }
    }
    if (handled == eventsPerBatch)
        drainLater();
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        Q_EMIT lost();
    }
}

// Events already read into xcb's queue do not wake the socket notifier.
void XcbConnection::drainLater()
{
    if (m_drainQueued)
        return;
    m_drainQueued = true;
    QMetaObject::invokeMethod(this, &XcbConnection::drain, Qt::QueuedConnection);
}
