// Presses the island's hot key through XTest and times the answer: the
// milliseconds from sending the key to the first change of the 3x3 pixels at
// X,Y on the root window (no compositor: what is mapped is what shows).
//   vanto-hotkey-probe X Y [TIMEOUT_MS]
// Prints the milliseconds, or -1 and exits 1 on timeout.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int side = 3;
constexpr xcb_keysym_t chord[] = {0xffe3, 0xffe9, 0x0020}; // Control_L, Alt_L, space

xcb_connection_t *connection;
xcb_window_t root;

std::vector<uint8_t> pixels(int x, int y)
{
    xcb_get_image_reply_t *reply = xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x - side / 2),
            int16_t(y - side / 2), side, side, 0x00ffffff),
        nullptr);
    if (!reply)
        return {};
    const uint8_t *data = xcb_get_image_data(reply);
    std::vector<uint8_t> result(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return result;
}

void pressHotKey()
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    std::vector<xcb_keycode_t> codes;
    for (xcb_keysym_t keysym : chord) {
        xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols, keysym);
        codes.push_back(found ? found[0] : 0);
        std::free(found);
    }
    for (xcb_keycode_t code : codes)
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    xcb_key_symbols_free(symbols);
}

}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: vanto-hotkey-probe X Y [TIMEOUT_MS]\n", stderr);
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("cannot connect to the X server\n", stderr);
        return 1;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto timeout = std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 10000);
    const std::vector<uint8_t> before = pixels(x, y);
    const Clock::time_point start = Clock::now();
    pressHotKey();
    double ms = -1;
    while (Clock::now() - start < timeout) {
        if (pixels(x, y) != before) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%.1f\n", ms);
    xcb_disconnect(connection);
    return ms < 0;
}
