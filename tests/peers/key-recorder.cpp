// Another application the user types into: a window the window manager places
// at (100,100) 400x300 that takes the keyboard focus when it appears.
// Prints "focused" when it gets the keyboard focus, "unfocused" when it loses
// it, and "key 0xKEYSYM" for every key pressed while it has it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

void say(const char *format, unsigned value = 0)
{
    std::printf(format, value);
    std::fflush(stdout);
}

// Focus moving between our window's parts, or to the window under the
// pointer, does not change who gets the keys.
bool isNews(uint8_t detail)
{
    return detail != XCB_NOTIFY_DETAIL_INFERIOR && detail != XCB_NOTIFY_DETAIL_POINTER;
}

// A window manager under load can drop a map request: until the window is
// mapped, ask again every two seconds.
xcb_generic_event_t *nextEvent(xcb_connection_t *c, bool mapped, xcb_window_t window)
{
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(c))
            return event;
        if (xcb_connection_has_error(c))
            return nullptr;
        pollfd server {xcb_get_file_descriptor(c), POLLIN, 0};
        if (poll(&server, 1, mapped ? -1 : 2000) == 0) {
            std::fprintf(stderr, "key recorder: not mapped yet, asking again\n");
            xcb_map_window(c, window);
            xcb_flush(c);
        }
    }
}

}

int main()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {
        0x3050a0, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 400, 300, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char title[] = "key recorder";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        uint32_t(std::strlen(title)), title);
    xcb_map_window(c, window);
    xcb_flush(c);

    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(c);
    bool mapped = false;
    while (xcb_generic_event_t *event = nextEvent(c, mapped, window)) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            mapped = true;
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            xcb_flush(c);
            break;
        case XCB_FOCUS_IN:
            if (isNews(reinterpret_cast<xcb_focus_in_event_t *>(event)->detail))
                say("focused\n");
            break;
        case XCB_FOCUS_OUT:
            if (isNews(reinterpret_cast<xcb_focus_out_event_t *>(event)->detail))
                say("unfocused\n");
            break;
        case XCB_KEY_PRESS: {
            auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
            say("key 0x%x\n", xcb_key_symbols_get_keysym(symbols, press->detail, 0));
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    xcb_key_symbols_free(symbols);
    xcb_disconnect(c);
    return 0;
}
