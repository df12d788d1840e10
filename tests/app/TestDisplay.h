/*
 * Wraps one XCB connection that end-to-end tests use to set up and inspect the X screen around the
 * program under test. Window makers create plain override-redirect or window-manager-placed
 * windows, and the managed ones are remembered so they can be destroyed together. Probes read a
 * root pixel, the input focus, selection owners, and the bounding shape of the dock window named
 * Vanto. Events are not read on arrival: pump drains the queue only when wasPressed,
 * forgetPresses, shapeWidths or recordShapes is called, so presses and shape changes accumulate in
 * between. Each changing call ends with sync, a round trip that returns only after the server has
 * handled every earlier request.
 */
#pragma once

#include "platform/linux/XcbReply.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSet>
#include <QTest>
#include <cstring>
#include <xcb/shape.h>
#include <xcb/xcb.h>

// The end-to-end tests' own X client: backdrop windows, pixel probes, window
// shapes, the input focus and a stand-in compositor.
class TestDisplay {
public:
    // A null name uses DISPLAY. If the connection fails, m_root stays XCB_NONE and isValid reports
    // false. Without the Shape extension, m_shapeEvent stays 0 and shape events are never matched.
    explicit TestDisplay(const char *name = nullptr) : m_c(xcb_connect(name, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        if (const auto *shape = xcb_get_extension_data(m_c, &xcb_shape_id); shape && shape->present)
            m_shapeEvent = shape->first_event;
    }
    // xcb_connect hands back a connection object even on failure, and xcb_disconnect frees it in
    // both cases.
    ~TestDisplay() { xcb_disconnect(m_c); }

    bool isValid() const { return m_root != XCB_NONE; }

    // An unmanaged window of one colour that reports presses on it.
    xcb_window_t makeWindow(const QRect &rect, QRgb color)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        // The values must follow the bit order of the mask: background pixel, override-redirect,
        // event mask. The mask on color drops the alpha byte. Override-redirect keeps the window
        // manager from framing or moving the window.
        const uint32_t values[] = {color & 0xffffff, 1, XCB_EVENT_MASK_BUTTON_PRESS};
        // Coordinates and sizes are narrowed to 16 bits, the X protocol's field widths.
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_c, window);
        sync();
        return window;
    }

    // A window the window manager places; fullScreen asks for that state before mapping.
    xcb_window_t makeManagedWindow(const QRect &rect, QRgb color, bool fullScreen)
    {
        const xcb_window_t window = xcb_generate_id(m_c);
        const uint32_t values[] = {color & 0xffffff};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, m_root, int16_t(rect.x()), int16_t(rect.y()),
            uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
        if (fullScreen) {
            // The fullscreen state is written as the window's _NET_WM_STATE before mapping, where
            // EWMH reads a window's initial state.
            const xcb_atom_t state = atom("_NET_WM_STATE_FULLSCREEN");
            xcb_change_property(
                m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &state);
        }
        xcb_map_window(m_c, window);
        sync();
        // Remembered so destroyManagedWindows can remove it; windows from makeWindow are not
        // tracked.
        m_managed.append(window);
        return window;
    }

    // Put into a frame of the window manager's.
    bool isFramed(xcb_window_t window) const
    {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr));
        // A failed query, such as for a destroyed window, counts as not framed.
        return tree && tree->parent != m_root;
    }

    void destroyManagedWindow(xcb_window_t window)
    {
        xcb_destroy_window(m_c, window);
        m_managed.removeAll(window);
        sync();
    }

    // For a failure message: how the window stands and who holds it.
    QByteArray describe(xcb_window_t window) const
    {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr));
        const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr));
        // Produces text like "map state 2 framed at 100,40, window manager running". The map state
        // is -1 when the attributes query fails, the position is "?" when translation fails, and
        // "gone" is added when the tree query fails.
        return QByteArray("map state ") + QByteArray::number(attributes ? attributes->map_state : -1)
            + (isFramed(window) ? " framed" : " unframed") + " at "
            + (origin ? QByteArray::number(origin->dst_x) + "," + QByteArray::number(origin->dst_y) : "?")
            + (hasWindowManager() ? ", window manager running" : ", no window manager")
            + (tree ? "" : ", gone");
    }

    void destroyManagedWindows()
    {
        for (xcb_window_t window : std::as_const(m_managed))
            xcb_destroy_window(m_c, window);
        m_managed.clear();
        sync();
    }

    void setVisible(xcb_window_t window, bool visible)
    {
        if (visible)
            xcb_map_window(m_c, window);
        else
            xcb_unmap_window(m_c, window);
        sync();
    }

    // Kept while this connection lasts.
    void setRootColor(QRgb color)
    {
        const uint32_t pixel = color & 0xffffff;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_BACK_PIXEL, &pixel);
        // A zero width and height clears the whole root to its new background at once, instead of
        // waiting for the next expose.
        xcb_clear_area(m_c, 0, m_root, 0, 0, 0, 0);
        sync();
    }

    QRgb pixel(QPoint point) const
    {
        // Reads a 1x1 Z-pixmap image of the root at the point with all planes. Coordinates outside
        // the screen make the request fail.
        const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(m_c,
            xcb_get_image(
                m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(point.x()), int16_t(point.y()), 1, 1, ~0u),
            nullptr));
        // A failed read returns 0, the same value as black.
        if (!reply || xcb_get_image_data_length(reply.get()) < 4)
            return 0;
        uint32_t value = 0;
        // memcpy avoids an unaligned read of the reply data. The top byte is masked off, leaving
        // 0xRRGGBB for comparison.
        std::memcpy(&value, xcb_get_image_data(reply.get()), sizeof value);
        return value & 0xffffff;
    }

    xcb_window_t focus() const
    {
        const XcbReply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        return reply ? reply->focus : XCB_NONE;
    }

    // WM_S0 is the ICCCM selection that a window manager for screen 0 owns.
    bool hasWindowManager() const { return selectionOwner("WM_S0") != XCB_NONE; }

    // The first window below the root that is a dock named Vanto: the island's
    // panel (a window manager may have docks of its own).
    xcb_window_t dockWindow() const
    {
        // Children come back in stacking order from bottom to top, so the lowest matching dock
        // wins. Each child costs a property round trip for its type and another for its name.
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr));
        if (!tree)
            return XCB_NONE;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (isDock(children[i]) && name(children[i]) == "Vanto")
                return children[i];
        }
        return XCB_NONE;
    }

    // The window's bounding shape in root coordinates; empty when unshaped.
    QRegion boundingShape(xcb_window_t window) const
    {
        // For a child of the root, geometry x and y are already root coordinates. Shape rectangles
        // are relative to the window, so the window origin is added to each one. For example, a
        // window at (700,0) with a rectangle (10,0,500,24) gives QRect(710,0,500,24).
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
        const XcbReply<xcb_shape_query_extents_reply_t> extents(
            xcb_shape_query_extents_reply(m_c, xcb_shape_query_extents(m_c, window), nullptr));
        if (!geometry || !extents || !extents->bounding_shaped)
            return {};
        const XcbReply<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(
            m_c, xcb_shape_get_rectangles(m_c, window, XCB_SHAPE_SK_BOUNDING), nullptr));
        QRegion region;
        const xcb_rectangle_t *rectangles
            = reply ? xcb_shape_get_rectangles_rectangles(reply.get()) : nullptr;
        for (int i = 0; reply && i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i) {
            const xcb_rectangle_t &r = rectangles[i];
            region += QRect(geometry->x + r.x, geometry->y + r.y, r.width, r.height);
        }
        return region;
    }

    // The height of the island's panel as cut to its outline; 0 while the
    // panel is unshaped (a compositing manager shows its transparency) or gone.
    int islandHeight() const
    {
        const xcb_window_t panel = dockWindow();
        // The bounding rect of an empty region has height 0, which covers both the unshaped and
        // the missing panel.
        return panel == XCB_NONE ? 0 : boundingShape(panel).boundingRect().height();
    }

    // The extent of the island's outline once it has the given height and
    // keeps it, unchanged, for several polls in a row; empty if it never does
    // within timeoutMs. The opening springs past its final size and back
    // (154, 157, then 154 again), so one reading on the way proves nothing.
    QRect settledIslandBounds(int height, int timeoutMs) const
    {
        // A result needs nine equal readings in a row: the first starts the run at 0, and each of
        // the next eight adds one. That is at least 400 ms of unchanged bounds.
        constexpr int pollsToHold = 8;
        constexpr int pollMs = 50;
        QRect last;
        int held = 0;
        QElapsedTimer timer;
        timer.start();
        while (!timer.hasExpired(timeoutMs)) {
            const xcb_window_t panel = dockWindow();
            const QRect bounds = panel == XCB_NONE ? QRect() : boundingShape(panel).boundingRect();
            // Any change in size or position, or the wrong height, starts the count over.
            held = bounds == last && bounds.height() == height ? held + 1 : 0;
            last = bounds;
            if (held == pollsToHold)
                return bounds;
            // qWait keeps processing Qt events while waiting, so the rest of the test process
            // keeps running.
            QTest::qWait(pollMs);
        }
        return {};
    }

    // From now on every change of the window's bounding shape is recorded.
    void recordShapes(xcb_window_t window)
    {
        // Asks the server for ShapeNotify events on the window. sync then pump, and the clear that
        // follows, drop any notifications already queued so the list starts empty.
        xcb_shape_select_input(m_c, window, 1);
        sync();
        pump();
        m_shapeWidths.clear();
    }

    // The widths of the bounding shapes the window had since recordShapes.
    QList<int> shapeWidths()
    {
        pump();
        return m_shapeWidths;
    }

    // Whether a press arrived on window since forgetPresses().
    bool wasPressed(xcb_window_t window)
    {
        pump();
        return m_pressed.contains(window);
    }

    void forgetPresses()
    {
        // Pumping first means presses already queued are forgotten too, not reported later.
        pump();
        m_pressed.clear();
    }

    // Owning the compositor's selection is all it takes to look like one.
    void pretendCompositor(bool running)
    {
        // Calls that repeat the current state do nothing. The 1x1 input-only window exists only to
        // own _NET_WM_CM_S0. Destroying it releases the selection, because X clears a selection
        // whose owner window is destroyed.
        if (running && m_compositor == XCB_NONE) {
            m_compositor = xcb_generate_id(m_c);
            xcb_create_window(m_c, 0, m_compositor, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_set_selection_owner(m_c, m_compositor, atom("_NET_WM_CM_S0"), XCB_CURRENT_TIME);
        } else if (!running && m_compositor != XCB_NONE) {
            xcb_destroy_window(m_c, m_compositor);
            m_compositor = XCB_NONE;
        }
        sync();
    }

private:
    void pump()
    {
        while (const XcbReply<xcb_generic_event_t> event {xcb_poll_for_event(m_c)}) {
            // Masking with 0x7f strips the bit X sets on events delivered through SendEvent, so
            // those match too.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_BUTTON_PRESS) {
                m_pressed.insert(reinterpret_cast<xcb_button_press_event_t *>(event.get())->event);
            } else if (m_shapeEvent && type == m_shapeEvent + XCB_SHAPE_NOTIFY) {
                const auto *notify = reinterpret_cast<xcb_shape_notify_event_t *>(event.get());
                // Only bounding-shape changes that leave the window shaped are recorded; events
                // that unshape it or change its clip or input shape are skipped.
                if (notify->shape_kind == XCB_SHAPE_SK_BOUNDING && notify->shaped)
                    m_shapeWidths.append(notify->extents_width);
            }
        }
    }

    xcb_window_t selectionOwner(const char *selection) const
    {
        const XcbReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, atom(selection)), nullptr));
        return reply ? reply->owner : XCB_NONE;
    }

    // only_if_exists is 0, so an atom not yet known to the server is created.
    xcb_atom_t atom(const char *name) const
    {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    QByteArray name(xcb_window_t window) const
    {
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get()));
    }

    bool isDock(xcb_window_t window) const
    {
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_c,
            xcb_get_property(m_c, 0, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 1), nullptr));
        // Only the first atom of the window type is read. A property that is missing or of another
        // format fails the four-byte length check.
        return reply && xcb_get_property_value_length(reply.get()) == 4
            && *static_cast<xcb_atom_t *>(xcb_get_property_value(reply.get()))
            == atom("_NET_WM_WINDOW_TYPE_DOCK");
    }

    void sync() const
    {
        // A reply to get_input_focus arrives only after the server has handled every earlier
        // request on this connection; the reply itself is discarded.
        XcbReply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_NONE;
    // The Shape extension's first event number, or 0 when the extension is absent.
    uint8_t m_shapeEvent = 0;
    xcb_window_t m_compositor = XCB_NONE;
    QList<xcb_window_t> m_managed;
    // Windows that received a button press since the last forgetPresses; only windows from
    // makeWindow select press events.
    QSet<xcb_window_t> m_pressed;
    QList<int> m_shapeWidths;
};
