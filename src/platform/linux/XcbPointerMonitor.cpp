/*
 * Reports pointer activity as MouseEventKind values in two ways. globalEvent covers input anywhere
 * on screen, taken from XInput raw events on the root. localEvent covers spontaneous mouse events
 * that Qt delivers to our windows, caught by an application event filter. Raw events collect in a
 * batch delivered on the next event-loop turn, with runs of the same motion kind collapsed. One
 * pointer query then gives the position for the whole batch and drops it when the pointer is over
 * one of our windows. Buttons are translated through the server's pointer mapping, which is read
 * again when it changes.
 */
#include "XcbPointerMonitor.h"

#include "QtCoordinates.h"
#include "XcbConnection.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <utility>
#include <xcb/xinput.h>

namespace {

constexpr quint32 rawEventMask = XCB_INPUT_XI_EVENT_MASK_RAW_MOTION | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS
    | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;

// Only buttons 1 to 3 are mapped, to left, middle and right.
Qt::MouseButtons buttonsFromMask(quint16 mask)
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, mask & XCB_BUTTON_MASK_1);
    buttons.setFlag(Qt::MiddleButton, mask & XCB_BUTTON_MASK_2);
    buttons.setFlag(Qt::RightButton, mask & XCB_BUTTON_MASK_3);
    return buttons;
}

// Buttons other than left and right give nullopt, so the filter emits nothing for them. A move
// with left held counts as a drag.
std::optional<MouseEventKind> localKind(const QEvent *base)
{
    const auto *event = static_cast<const QMouseEvent *>(base);
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return left ? std::optional(MouseEventKind::LeftDown)
            : right ? std::optional(MouseEventKind::RightDown)
                    : std::nullopt;
    case QEvent::MouseButtonRelease:
        return left ? std::optional(MouseEventKind::LeftUp)
            : right ? std::optional(MouseEventKind::RightUp)
                    : std::nullopt;
    case QEvent::MouseMove:
        return event->buttons() & Qt::LeftButton ? MouseEventKind::LeftDragged : MouseEventKind::Moved;
    default:
        return std::nullopt;
    }
}

}

XcbPointerMonitor::XcbPointerMonitor(XcbConnection &connection, QObject *parent)
    : PointerMonitorPort(parent), m_connection(connection)
{
    if (!m_connection.isValid()) {
        return;
    }
    const auto *extension = xcb_get_extension_data(m_connection.connection(), &xcb_input_id);
    if (!extension || !extension->present) {
        return;
    }
    // 2.2 must be announced before selecting, or raw events stop while another
    // client grabs the pointer.
    auto cookie = xcb_input_xi_query_version(m_connection.connection(), 2, 2);
    auto *version = xcb_input_xi_query_version_reply(m_connection.connection(), cookie, nullptr);
    // The opcode stays 0 if the query fails or the version fails this test. selectRawEvents then
    // returns false, and only local events are reported.
    if (version && (version->major_version > 2 || version->minor_version >= 1)) {
        m_xinputOpcode = extension->major_opcode;
    }
    std::free(version);
    m_connection.addEventHandler(this, [this](const xcb_generic_event_t *event) { handleEvent(event); });
}

XcbPointerMonitor::~XcbPointerMonitor()
{
    stop();
}

void XcbPointerMonitor::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    qGuiApp->installEventFilter(this);
    // The mapping and the left-button state are read only when raw events were selected. Seeding
    // m_leftHeld makes motion during a drag begun before start() report LeftDragged.
    if (selectRawEvents(true)) {
        readButtonMapping();
        m_leftHeld = pressedButtons() & Qt::LeftButton;
    }
}

void XcbPointerMonitor::stop()
{
    if (!m_started) {
        return;
    }
    m_started = false;
    qGuiApp->removeEventFilter(this);
    selectRawEvents(false);
    // Pending kinds are dropped. A deliverBatch that is already queued then finds an empty batch.
    m_batch.clear();
}

Point XcbPointerMonitor::location() const
{
    const PointerState state = queryPointer();
    // The origin is used when the query fails.
    return primaryScreenCoordinates().toSpec(state.valid ? state.position : QPointF());
}

Qt::MouseButtons XcbPointerMonitor::pressedButtons() const
{
    return queryPointer().buttons;
}

bool XcbPointerMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // Only spontaneous events on windows count, not synthesized or widget-level ones. Returning
    // false lets Qt still deliver every event.
    if (!watched->isWindowType() || !event->spontaneous()) {
        return false;
    }
    if (const auto kind = localKind(event)) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        Q_EMIT localEvent(*kind, primaryScreenCoordinates().toSpec(mouse->globalPosition()),
            static_cast<QWindow *>(watched));
    }
    return false;
}

bool XcbPointerMonitor::selectRawEvents(bool on)
{
    if (!m_xinputOpcode) {
        return false;
    }
    struct {
        xcb_input_event_mask_t head;
        quint32 bits;
    } mask {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, on ? rawEventMask : 0};
    xcb_input_xi_select_events(m_connection.connection(), m_connection.root(), 1, &mask.head);
    m_connection.flush();
    return true;
}

void XcbPointerMonitor::handleEvent(const xcb_generic_event_t *event)
{
    if (event->response_type == XCB_MAPPING_NOTIFY) {
        const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event);
        // Only pointer remaps matter here. The map is re-read only while started.
        if (mapping->request == XCB_MAPPING_POINTER && m_started) {
            readButtonMapping();
        }
        return;
    }
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    // Only XInput generic events are handled, and only while started.
    if (!m_started || (event->response_type & 0x7f) != XCB_GE_GENERIC
        || generic->extension != m_xinputOpcode) {
        return;
    }
    // The button field is read for every raw type but used only for button presses and releases.
    const auto *raw = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event);
    const int button = logicalButton(raw->detail);
    switch (generic->event_type) {
    case XCB_INPUT_RAW_MOTION:
        queue(m_leftHeld ? MouseEventKind::LeftDragged : MouseEventKind::Moved);
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS:
        // Logical button 1 is left and 3 is right. Others are ignored.
        if (button == 1) {
            m_leftHeld = true;
            queue(MouseEventKind::LeftDown);
        } else if (button == 3) {
            queue(MouseEventKind::RightDown);
        }
        break;
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        if (button == 1) {
            m_leftHeld = false;
            queue(MouseEventKind::LeftUp);
        } else if (button == 3) {
            queue(MouseEventKind::RightUp);
        }
        break;
    }
}

void XcbPointerMonitor::queue(MouseEventKind kind)
{
    const bool motion = kind == MouseEventKind::Moved || kind == MouseEventKind::LeftDragged;
    // Only a motion identical to the last queued kind is dropped. For example, Moved, Moved,
    // LeftDown, LeftDragged, LeftDragged queues Moved, LeftDown, LeftDragged.
    if (!(motion && !m_batch.isEmpty() && m_batch.last() == kind)) {
        m_batch.append(kind);
    }
    if (!m_batchScheduled) {
        m_batchScheduled = true;
        QMetaObject::invokeMethod(this, &XcbPointerMonitor::deliverBatch, Qt::QueuedConnection);
    }
}

void XcbPointerMonitor::deliverBatch()
{
    m_batchScheduled = false;
    // The batch is taken and cleared in one step, so the next queue() starts a new one.
    const QList<MouseEventKind> batch = std::exchange(m_batch, {});
    if (batch.isEmpty() || !m_started) {
        return;
    }
    const PointerState state = queryPointer();
    // Over a window of ours the event is local: Qt delivers it to that window.
    if (!state.valid || m_connection.isOwnWindow(state.child)) {
        return;
    }
    // Every kind in the batch gets the position the pointer has at delivery time.
    const Point at = primaryScreenCoordinates().toSpec(state.position);
    for (MouseEventKind kind : batch) {
        Q_EMIT globalEvent(kind, at);
        // A slot may call stop(). The remaining kinds are then not emitted.
        if (!m_started) {
            return;
        }
    }
}

XcbPointerMonitor::PointerState XcbPointerMonitor::queryPointer() const
{
    if (!m_connection.isValid()) {
        return {};
    }
    auto *connection = m_connection.connection();
    auto *reply
        = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, m_connection.root()), nullptr);
    if (!reply) {
        return {};
    }
    // Root coordinates are converted from native pixels. The buttons come from the core mask, so
    // only buttons 1 to 3 show.
    PointerState state {fromNativePixels(QPoint(reply->root_x, reply->root_y)), buttonsFromMask(reply->mask),
        reply->child, reply->same_screen != 0};
    std::free(reply);
    return state;
}

void XcbPointerMonitor::readButtonMapping()
{
    auto *connection = m_connection.connection();
    auto *reply = xcb_get_pointer_mapping_reply(connection, xcb_get_pointer_mapping(connection), nullptr);
    if (!reply) {
        return;
    }
    const quint8 *map = xcb_get_pointer_mapping_map(reply);
    // Entry i is the logical button for physical button i + 1.
    m_buttonMap = QList<quint8>(map, map + xcb_get_pointer_mapping_map_length(reply));
    std::free(reply);
}

int XcbPointerMonitor::logicalButton(quint32 physical) const
{
    // Raw events report the device's button; left-handed users swap 1 and 3.
    if (physical >= 1 && physical <= quint32(m_buttonMap.size())) {
        // For example, with the left-handed map [3, 2, 1], physical 1 gives 3. A button outside
        // the map passes through unchanged.
        return m_buttonMap.at(physical - 1);
    }
    return int(physical);
}
