/*
 * Reads the X CLIPBOARD selection through a private input-only window, and writes it through Qt's
 * own clipboard. The constructor interns the atoms, creates the window and subscribes to XFixes
 * owner changes. handleEvent then routes owner changes to ownerChanged, conversion answers to
 * converted and property writes to chunkArrived. Only one read runs at a time, held in m_transfer:
 * start asks the owner to convert into one of four rotating properties, converted takes the value
 * or switches to incremental mode, and finish hands the result to the caller at most once. A clock
 * timeout is rearmed at each step.
 */
#include "XcbClipboard.h"

#include "XcbAtoms.h"
#include "XcbConnection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <xcb/xfixes.h>

namespace {

// A hostile owner may list any number of types; the first few are enough.
constexpr int maxTypes = 512;
// Byte cap for a TARGETS answer: 512 atoms of 4 bytes each, so 2048 bytes.
constexpr qint64 maxTypesBytes = maxTypes * sizeof(xcb_atom_t);

// Result of takeProperty: the property's type, which is XCB_NONE when there was no reply or no
// property, and whether the value was over the limit.
struct Property {
    xcb_atom_t type = XCB_NONE;
    bool tooLarge = false;
};

// Reads and deletes the property, appending its value to `into`, unless it
// holds more than maxBytes.
Property takeProperty(
    xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, qint64 maxBytes, QByteArray &into)
{
    // One word more than maxBytes covers is fetched so that an oversized value shows. For maxBytes
    // 10, 10/4+1 = 3 words (12 bytes) are asked for, and an 11-byte value comes back with length
    // 11 > 10, which marks it too large. The cap keeps the word count's byte size within 32 bits.
    const quint32 words = quint32(std::min<qint64>(maxBytes / 4 + 1, 0x3fffffff));
    // With delete set, the server removes a property that was read in full; in an incremental
    // transfer that deletion is what asks the owner for the next chunk.
    auto *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr);
    Property result;
    if (!reply)
        return result;
    result.type = reply->type;
    const int length = xcb_get_property_value_length(reply);
    // A value that did not fit the request (bytes_after) or that exceeds maxBytes is deleted
    // explicitly, because the server keeps a partly read property, and nothing is appended.
    result.tooLarge = reply->bytes_after > 0 || length > maxBytes;
    if (result.tooLarge)
        xcb_delete_property(c, window, property);
    else
        into.append(static_cast<const char *>(xcb_get_property_value(reply)), length);
    std::free(reply);
    return result;
}

// Text sets plain text and an image sets its bytes under its own MIME type. A URL list sets both
// the URL list and the copied-files list; the caller hands the new object to QClipboard.
QMimeData *mimeDataFor(const ClipboardContent &content)
{
    auto *data = new QMimeData;
    if (const auto *text = std::get_if<QString>(&content)) {
        data->setText(*text);
    } else if (const auto *image = std::get_if<ClipboardImage>(&content)) {
        data->setData(image->type, image->bytes);
    } else {
        const auto &urls = std::get<QList<QUrl>>(content);
        data->setUrls(urls);
        // File managers paste files from their own list.
        QByteArray copied = "copy";
        for (const QUrl &url : urls)
            copied += '\n' + url.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    }
    return data;
}

}

XcbClipboard::XcbClipboard(XcbConnection &connection, Clock &clock, QObject *parent)
    : ClipboardPort(parent), m_connection(connection), m_clock(clock)
{
    // On any early return m_xfixesEvent stays 0, and start then answers every read with no data.
    if (!m_connection.isValid())
        return;
    auto *c = m_connection.connection();
    const auto *extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return;
    // XFixes needs its version negotiated before other XFixes requests; the reply is only awaited
    // and then freed.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
    // Set only once XFixes is known to be present, so a zero here marks a clipboard that cannot
    // read.
    m_xfixesEvent = extension->first_event;
    const char *const names[] = {"CLIPBOARD", "TARGETS", "INCR", "VANTO_CLIPBOARD_0", "VANTO_CLIPBOARD_1",
        "VANTO_CLIPBOARD_2", "VANTO_CLIPBOARD_3"};
    // Three fixed atoms plus one per rotating property; adding a property slot without adding a
    // name fails to compile.
    static_assert(std::size(names) == 3 + std::extent_v<decltype(m_properties)>);
    const auto atoms = internAtoms(c, names);
    m_selection = atoms[0];
    m_targets = atoms[1];
    m_incr = atoms[2];
    std::copy(atoms.begin() + 3, atoms.end(), std::begin(m_properties));
    m_window = xcb_generate_id(c);
    // The window only needs property-change events, which carry incremental chunks;
    // SelectionNotify reaches the requestor without any mask.
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, m_window, m_connection.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_xfixes_select_selection_input(c, m_window, m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // The current owner is read once, so a read can start before any XFixes notify has arrived.
    auto *owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
    m_owner = owner ? owner->owner : XCB_NONE;
    std::free(owner);
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
    // A lost connection ends any pending read with no data.
    connect(&m_connection, &XcbConnection::lost, this, [this] { finish(std::nullopt); });
}

XcbClipboard::~XcbClipboard()
{
    // Dropping the transfer first means its handler is never called during destruction.
    cancelRead();
    if (m_window != XCB_NONE && m_connection.isValid()) {
        xcb_destroy_window(m_connection.connection(), m_window);
        m_connection.flush();
    }
}

void XcbClipboard::handleEvent(const xcb_generic_event_t *event)
{
    // Masks off the bit that marks events sent by another client, so sent and server-generated
    // events are handled alike.
    const quint8 type = event->response_type & 0x7f;
    if (type == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto *notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
        if (notify->selection == m_selection)
            ownerChanged(notify->owner, notify->selection_timestamp);
    } else if (type == XCB_SELECTION_NOTIFY) {
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor == m_window && notify->selection == m_selection)
            converted(notify);
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // Only new values of the current transfer's property count, and only after the INCR
        // announcement. The deletions that takeProperty makes also produce notifies, and these are
        // ignored here.
        if (notify->window == m_window && notify->state == XCB_PROPERTY_NEW_VALUE && m_transfer
            && m_transfer->incremental && notify->atom == m_transfer->property)
            chunkArrived();
    }
}

void XcbClipboard::ownerChanged(xcb_window_t owner, xcb_timestamp_t time)
{
    m_owner = owner;
    // start dates its conversion requests with this owner's timestamp.
    m_ownerTime = time;
    // Our own writes were counted when they were made.
    if (m_connection.isOwnWindow(owner))
        return;
    // What is still being read belongs to the owner before.
    finish(std::nullopt);
    // Each foreign ownership change counts once, including the owner going away (owner XCB_NONE).
    ++m_changeCount;
    Q_EMIT changed();
}

void XcbClipboard::readTypes(QObject *context, std::function<void(QStringList)> done)
{
    // TARGETS comes back as a list of atoms; atomNames turns it into type names, and any failure
    // gives an empty list.
    start(m_targets, maxTypesBytes, context, [this, done = std::move(done)](std::optional<QByteArray> atoms) {
        done(atoms ? atomNames(*atoms) : QStringList());
    });
}

void XcbClipboard::readData(const QString &type, qint64 maxBytes, QObject *context, Handler done)
{
    // The type is interned on every call, which costs a round trip; if interning fails the atom is
    // XCB_NONE, and start then answers with no data.
    const QByteArray name = type.toUtf8();
    const char *const names[] = {name.constData()};
    start(internAtoms(m_connection.connection(), names)[0], maxBytes, context, std::move(done));
}

void XcbClipboard::cancelRead()
{
    // Drops the pending transfer without calling its handler, then stops the timeout.
    m_transfer.reset();
    if (m_timeout != 0)
        m_clock.cancel(std::exchange(m_timeout, 0));
}

void XcbClipboard::start(xcb_atom_t target, qint64 maxBytes, QObject *context, Handler done)
{
    cancelRead();
    // In these cases the handler still gets nullopt, but on a later turn of the event loop and
    // never inside this call.
    if (m_xfixesEvent == 0 || m_owner == XCB_NONE || m_connection.isOwnWindow(m_owner) || target == XCB_NONE)
        return answerLater(context, std::move(done));
    // Each read uses a property of its own, so a late answer to an earlier
    // read is never taken for this one.
    const xcb_atom_t property = m_properties[m_nextProperty++ % std::size(m_properties)];
    auto *c = m_connection.connection();
    // Clearing the property first keeps a value left from an earlier read from being taken as this
    // answer.
    xcb_delete_property(c, m_window, property);
    // m_ownerTime comes from the last XFixes notify; before any notify it is XCB_CURRENT_TIME.
    xcb_convert_selection(c, m_window, m_selection, target, property, m_ownerTime);
    m_connection.flush();
    // The answer can only arrive through the event loop after start returns, so storing the
    // transfer after the flush is enough.
    m_transfer = Transfer {target, property, maxBytes, false, {}, context, std::move(done)};
    armTimeout();
}

void XcbClipboard::converted(const xcb_selection_notify_event_t *event)
{
    // Ignored when no read runs, once incremental chunks are flowing, or when the answer is for
    // another target.
    if (!m_transfer || m_transfer->incremental || event->target != m_transfer->target)
        return;
    // A property of None is the owner's refusal.
    if (event->property == XCB_NONE)
        return finish(std::nullopt);
    if (event->property != m_transfer->property)
        return;
    auto *c = m_connection.connection();
    QByteArray bytes;
    const Property reply = takeProperty(c, m_window, m_transfer->property, m_transfer->maxBytes, bytes);
    // An INCR value carries the total size in its first 4 bytes. A size over the limit ends the
    // read at once, for example 5000 announced against maxBytes 4096.
    if (reply.type == m_incr && bytes.size() >= 4) {
        quint32 announced = 0;
        std::memcpy(&announced, bytes.constData(), 4);
        if (announced > m_transfer->maxBytes)
            return finish(std::nullopt);
        // Deleting the announcement asked the owner for the first chunk.
        m_transfer->incremental = true;
        m_transfer->data.reserve(announced);
        m_connection.flush();
        // Waits for the first chunk's PropertyNotify, with a fresh timeout.
        return armTimeout();
    }
    // A missing property or an oversized value gives no data; otherwise the whole value is the
    // result, even when it is empty.
    finish(reply.tooLarge || reply.type == XCB_NONE ? std::nullopt : std::optional(bytes));
}

void XcbClipboard::chunkArrived()
{
    Transfer &transfer = *m_transfer;
    const qint64 before = transfer.data.size();
    // The allowance shrinks as chunks accumulate: with maxBytes 1000 and 600 bytes held, this
    // chunk may add at most 400.
    const Property chunk = takeProperty(
        m_connection.connection(), m_window, transfer.property, transfer.maxBytes - before, transfer.data);
    // Sends the deletion, so that the owner writes the next chunk.
    m_connection.flush();
    if (chunk.tooLarge)
        return finish(std::nullopt);
    // A zero-length chunk ends an incremental transfer, and the collected bytes become the result.
    if (transfer.data.size() == before)
        return finish(std::move(transfer.data));
    armTimeout();
}

void XcbClipboard::finish(std::optional<QByteArray> data)
{
    if (!m_transfer)
        return;
    // The transfer is moved out before cancelRead, so the handler can start a new read without
    // that read being reset afterwards.
    Transfer transfer = std::move(*m_transfer);
    cancelRead();
    // A destroyed context (its QPointer now null) suppresses the handler.
    if (transfer.context)
        transfer.done(std::move(data));
}

void XcbClipboard::answerLater(QObject *context, Handler done)
{
    // Queued on this object, so the call is dropped if the clipboard is destroyed first; otherwise
    // it delivers nullopt while the context still exists.
    QMetaObject::invokeMethod(
        this,
        [context = QPointer(context), done = std::move(done)] {
            if (context)
                done(std::nullopt);
        },
        Qt::QueuedConnection);
}

void XcbClipboard::armTimeout()
{
    if (m_timeout != 0)
        m_clock.cancel(m_timeout);
    // Each step restarts the readTimeout countdown. When the timer fires, the task id is cleared
    // first so that cancelRead inside finish does not cancel a task that already ran.
    m_timeout = m_clock.schedule(readTimeout, this, [this] {
        m_timeout = 0;
        finish(std::nullopt);
    });
}

QStringList XcbClipboard::atomNames(const QByteArray &atoms)
{
    QList<xcb_atom_t> unnamed;
    // Trailing bytes that do not make a whole atom are dropped: 10 bytes give 2 atoms.
    const qsizetype count = atoms.size() / qsizetype(sizeof(xcb_atom_t));
    QList<xcb_atom_t> listed(count);
    std::memcpy(listed.data(), atoms.constData(), count * sizeof(xcb_atom_t));
    for (xcb_atom_t atom : listed) {
        // Atoms already cached in m_names, and repeats within this list, are not requested again.
        if (atom != XCB_NONE && !m_names.contains(atom) && !unnamed.contains(atom))
            unnamed << atom;
    }
    // All names are asked for before the first answer is awaited.
    auto *c = m_connection.connection();
    QList<xcb_get_atom_name_cookie_t> cookies;
    for (xcb_atom_t atom : unnamed)
        cookies << xcb_get_atom_name(c, atom);
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        auto *reply = xcb_get_atom_name_reply(c, cookies[i], nullptr);
        // A failed lookup caches an empty name, so that atom is skipped now and never asked for
        // again.
        m_names.insert(unnamed[i],
            reply ? QString::fromUtf8(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
                  : QString());
        std::free(reply);
    }
    QStringList names;
    // Keeps the owner's order and drops empty or repeated names.
    for (xcb_atom_t atom : listed) {
        const QString name = m_names.value(atom);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

void XcbClipboard::write(const ClipboardContent &content)
{
    // The count is raised here because ownerChanged skips owners in this process.
    ++m_changeCount;
    // Any read from the previous owner is dropped without an answer.
    cancelRead();
    QGuiApplication::clipboard()->setMimeData(mimeDataFor(content), QClipboard::Clipboard);
}
