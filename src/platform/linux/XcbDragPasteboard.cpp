/*
 * Tells whether the current drag-and-drop selection offers a local file. When the shared selection
 * watch reports a new foreign owner, ownerChanged reads the source's XdndTypeList, or asks for
 * TARGETS when there is none. checkTypes then asks for text/uri-list, converted reads each answer
 * from a private window's property, and finish stores the verdict and emits typesKnown. Only one
 * probe is outstanding at a time, recorded in m_probe, and converted drops answers that do not
 * match it.
 */
#include "platform/linux/XcbDragPasteboard.h"

#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"
#include "platform/linux/XcbSelectionWatch.h"

#include <QUrl>
#include <utility>

namespace {

// Property reads stop at 2^18 words, which is 1 MiB; longer values are read only up to that size.
constexpr quint32 maxPropertyWords = 1 << 18;

}

XcbDragPasteboard::XcbDragPasteboard(XcbConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    // Without a working selection watch no owner change would ever arrive, so nothing is set up.
    if (!m_connection.isValid() || !m_connection.selectionWatch().isValid())
        return;
    auto *c = m_connection.connection();
    // tuple_cat turns the returned std::array into a tuple, so the six atoms unpack in the order
    // of their names.
    std::tie(m_selection, m_typeList, m_targets, m_uriList, m_property, m_incr) = std::tuple_cat(internAtoms(
        c, {"XdndSelection", "XdndTypeList", "TARGETS", "text/uri-list", "VANTO_DRAG_PROBE", "INCR"}));
    m_window = xcb_generate_id(c);
    // No event mask is needed: the window only receives SelectionNotify, which the server sends to
    // the requestor regardless of masks.
    xcb_create_window(c, 0, m_window, m_connection.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, 0, nullptr);
    m_connection.selectionWatch().watch(
        m_selection, this, [this](xcb_window_t owner) { ownerChanged(owner); });
    m_connection.flush();
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
}

XcbDragPasteboard::~XcbDragPasteboard()
{
    if (m_window != XCB_NONE && m_connection.isValid()) {
        xcb_destroy_window(m_connection.connection(), m_window);
        m_connection.flush();
    }
}

void XcbDragPasteboard::handleEvent(const xcb_generic_event_t *event)
{
    if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor == m_window && notify->selection == m_selection) {
            converted(notify);
        }
    }
}

void XcbDragPasteboard::ownerChanged(xcb_window_t owner)
{
    // Owner None and drags started by this process leave the previous verdict in place.
    if (owner == XCB_NONE || m_connection.isOwnWindow(owner)) {
        return;
    }
    ++m_changeCount;
    m_owner = owner;
    m_listsUriList = false;
    m_containsFileURL = false;
    m_refusedUnlisted = false;
    // The verdict and flags are reset before the new owner is probed.
    m_probe = Probe::None;
    // Qt writes XdndTypeList only for drags with more than three types.
    const QList<xcb_atom_t> types = readAtoms(owner, m_typeList, false);
    if (types.isEmpty()) {
        request(Probe::Targets);
    } else {
        checkTypes(types);
    }
}

void XcbDragPasteboard::converted(const xcb_selection_notify_event_t *event)
{
    // A refusal may not name the target it refuses (Qt's names none).
    const bool refused = event->property == XCB_NONE;
    // An answer counts only while a probe is outstanding. A refusal is accepted whatever target it
    // names, but a delivered value only for the probed target.
    const xcb_atom_t expected = m_probe == Probe::Targets ? m_targets : m_uriList;
    if (m_probe == Probe::None || (!refused && event->target != expected)) {
        return;
    }
    // Clearing the probe first means that a second answer to the same request is ignored.
    const Probe probe = std::exchange(m_probe, Probe::None);
    if (probe == Probe::UriList) {
        // A Qt source answers only requests stamped with its last XdndPosition
        // time, which we cannot know; its announced uri-list type must do then.
        m_refusedUnlisted = refused && !m_listsUriList;
        // A refused uri-list probe falls back to whether the type was listed; a delivered list is
        // scanned for a local file.
        finish(refused ? m_listsUriList : holdsLocalFile(readBytes(m_property)));
    } else if (refused) {
        // Some owners (Qt among them) refuse TARGETS but convert the list itself.
        request(Probe::UriList);
    } else {
        // The TARGETS answer sits in our window's property and is deleted as it is read.
        checkTypes(readAtoms(m_window, m_property, true));
    }
}

void XcbDragPasteboard::request(Probe probe)
{
    m_probe = probe;
    const xcb_atom_t target = probe == Probe::Targets ? m_targets : m_uriList;
    // Every probe converts into the same property, so each answer overwrites the previous one.
    xcb_convert_selection(
        m_connection.connection(), m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
    m_connection.flush();
}

void XcbDragPasteboard::checkTypes(const QList<xcb_atom_t> &types)
{
    if (types.contains(m_uriList)) {
        m_listsUriList = true;
        request(Probe::UriList);
    } else {
        finish(false);
    }
}

bool XcbDragPasteboard::containsFileURL() const
{
    // A source may announce its type list just after it takes the selection, so
    // a drag whose probes were refused before any list existed is asked again.
    if (m_refusedUnlisted && readAtoms(m_owner, m_typeList, false).contains(m_uriList))
        return true;
    return m_containsFileURL;
}

void XcbDragPasteboard::finish(bool containsFileURL)
{
    m_containsFileURL = containsFileURL;
    Q_EMIT typesKnown();
}

QList<xcb_atom_t> XcbDragPasteboard::readAtoms(xcb_window_t window, xcb_atom_t property, bool remove) const
{
    auto *c = m_connection.connection();
    // Only an ATOM-typed value is returned in full; the property is deleted only when remove is
    // set.
    auto cookie = xcb_get_property(c, remove, window, property, XCB_ATOM_ATOM, 0, maxPropertyWords);
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // A missing property, another type or a format other than 32 gives an empty list, which
    // ownerChanged treats as having no type list.
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return {};
    const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, four per atom.
    return QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

QByteArray XcbDragPasteboard::readBytes(xcb_atom_t property) const
{
    auto *c = m_connection.connection();
    // Read with delete, so the next probe starts from an empty property.
    auto cookie = xcb_get_property(c, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxPropertyWords);
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // An incremental transfer (a list over a megabyte) is not followed: the
    // drag then counts as holding no file.
    if (!reply || reply->type == m_incr || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

bool XcbDragPasteboard::holdsLocalFile(const QByteArray &uriList)
{
    // Lines of a text/uri-list end in CRLF; trimmed removes the CR and any spaces, and lines
    // starting with # are comments.
    for (const QByteArray &line : uriList.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.startsWith('#') && QUrl(QString::fromUtf8(entry)).isLocalFile()) {
            return true;
        }
    }
    return false;
}
