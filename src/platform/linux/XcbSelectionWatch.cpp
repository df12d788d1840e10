/*
 * Tracks who owns X selections. The constructor checks for XFixes and creates one hidden
 * input-only window. watch() subscribes that window to a selection and returns its current owner,
 * and handleEvent() stores the latest owner on each matching watcher. report() runs at most once
 * per event-loop turn: it drops watchers whose context is gone, then calls each remaining one that
 * has a pending owner.
 */
#include "platform/linux/XcbSelectionWatch.h"

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <utility>
#include <xcb/xfixes.h>

XcbSelectionWatch::XcbSelectionWatch(XcbConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    if (!m_connection.isValid())
        return;
    auto *c = m_connection.connection();
    const auto *extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    // Without XFixes, or when the version query fails, m_window stays XCB_NONE, so isValid() is
    // false and watch() returns XCB_NONE without subscribing.
    if (!extension || !extension->present)
        return;
    XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
    if (!version)
        return;
    // XFixes event codes are offsets from first_event; handleEvent adds
    // XCB_XFIXES_SELECTION_NOTIFY to this base.
    m_xfixesEvent = extension->first_event;
    m_window = xcb_generate_id(c);
    xcb_create_window(c, 0, m_window, m_connection.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
}

XcbSelectionWatch::~XcbSelectionWatch()
{
    if (isValid() && m_connection.isValid()) {
        xcb_destroy_window(m_connection.connection(), m_window);
        m_connection.flush();
    }
}

xcb_window_t XcbSelectionWatch::watch(xcb_atom_t selection, QObject *context, OwnerChanged changed)
{
    if (!isValid())
        return XCB_NONE;
    auto *c = m_connection.connection();
    xcb_xfixes_select_selection_input(c, m_window, selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    m_watchers.push_back({selection, context, std::move(changed), std::nullopt});
    XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return owner ? owner->owner : XCB_NONE;
}

void XcbSelectionWatch::handleEvent(const xcb_generic_event_t *event)
{
    // The top bit of response_type marks events sent by a client with SendEvent; masking it off
    // lets those match too.
    if ((event->response_type & 0x7f) != m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
        return;
    const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
    if (notify->window != m_window)
        return;
    for (Watcher &watcher : m_watchers) {
        if (watcher.selection == notify->selection)
            watcher.newOwner = notify->owner;
    }
    // Any number of notifications before the next loop turn share one queued report, and each
    // watcher keeps only the last owner, so three quick changes give one call with the third
    // owner.
    if (!m_reportQueued) {
        m_reportQueued = true;
        QMetaObject::invokeMethod(this, &XcbSelectionWatch::report, Qt::QueuedConnection);
    }
}

void XcbSelectionWatch::report()
{
    m_reportQueued = false;
    std::erase_if(m_watchers, [](const Watcher &watcher) { return !watcher.context; });
    // A call may add a watcher, which can move the list, or end a context.
    for (std::size_t i = 0; i < m_watchers.size(); ++i) {
        // The pending owner is cleared before the call, so a report only delivers changes seen
        // since the last one. Copying the callback keeps it alive through the call even if the
        // vector reallocates under it. The index loop also reaches watchers added during the loop,
        // whose newOwner starts empty.
        const std::optional<xcb_window_t> owner = std::exchange(m_watchers[i].newOwner, std::nullopt);
        if (owner && m_watchers[i].context) {
            const OwnerChanged changed = m_watchers[i].changed;
            changed(*owner);
        }
    }
}
