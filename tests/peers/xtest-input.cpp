// Drives the X server's pointer and keyboard through XTest, as real devices
// would: unlike a pointer warp, these moves produce XInput raw events.
//   vanto-xtest-input move X Y | move-by DX DY | down B | up B | click B | key K[+K...]
// Keys are keysym names from a small table (space, Control_L, Alt_L, Shift_L,
// Num_Lock, Caps_Lock, Escape, a, b). Exits once the server has processed every request.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

struct Named {
    const char *name;
    xcb_keysym_t keysym;
};

constexpr Named keysyms[] = {{"space", 0x0020}, {"Control_L", 0xffe3}, {"Alt_L", 0xffe9}, {"Shift_L", 0xffe1},
    {"Num_Lock", 0xff7f}, {"Caps_Lock", 0xffe5}, {"Escape", 0xff1b}, {"a", 0x0061}, {"b", 0x0062}};

xcb_connection_t *connection;
xcb_window_t root;
xcb_key_symbols_t *symbols;

void fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0)
{
    xcb_test_fake_input(
        connection, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE, x, y, 0);
}

xcb_keycode_t keycode(const std::string &name)
{
    for (const Named &key : keysyms) {
        if (name == key.name) {
            xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, key.keysym);
            const xcb_keycode_t code = codes ? codes[0] : 0;
            std::free(codes);
            if (code) {
                return code;
            }
        }
    }
    std::fprintf(stderr, "unknown key %s\n", name.c_str());
    std::exit(2);
}

void chord(const std::string &keys)
{
    std::vector<xcb_keycode_t> codes;
    for (size_t start = 0; start <= keys.size();) {
        const size_t end = std::min(keys.find('+', start), keys.size());
        codes.push_back(keycode(keys.substr(start, end - start)));
        start = end + 1;
    }
    for (xcb_keycode_t code : codes) {
        fake(XCB_KEY_PRESS, code);
    }
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        fake(XCB_KEY_RELEASE, *code);
    }
}

}

int main(int argc, char **argv)
{
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 1;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    symbols = xcb_key_symbols_alloc(connection);
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        const auto number = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (command == "move" || command == "move-by") {
            const int x = number();
            const int y = number();
            // detail 0 is an absolute move, 1 a relative one
            fake(XCB_MOTION_NOTIFY, command == "move-by", int16_t(x), int16_t(y));
        } else if (command == "down" || command == "up" || command == "click") {
            const auto button = uint8_t(number());
            if (command != "up") {
                fake(XCB_BUTTON_PRESS, button);
            }
            if (command != "down") {
                fake(XCB_BUTTON_RELEASE, button);
            }
        } else if (command == "key" && i + 1 < argc) {
            chord(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown command %s\n", command.c_str());
            return 2;
        }
    }
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_key_symbols_free(symbols);
    xcb_disconnect(connection);
    return 0;
}
