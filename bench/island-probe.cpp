// Watches a few screen pixels for the island, by reading the root window's
// image (no compositor: what is mapped is what the screen shows).
//   vanto-island-probe launch X Y -- PROGRAM [ARGS...]
//     starts PROGRAM, waits until the 3x3 pixels at X,Y are black, prints
//     "PID MILLISECONDS" (time from exec to that first island frame) and
//     leaves PROGRAM running, its output going to our standard error.
//   vanto-island-probe wait is|not RRGGBB X Y [TIMEOUT_MS]
//     waits until those pixels all are (or not all are) that colour, prints
//     the wait in milliseconds.
// Exits 1 on timeout.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int side = 3;
constexpr auto pollInterval = std::chrono::milliseconds(2);

xcb_connection_t *connection;
xcb_window_t root;

bool allOf(uint32_t rgb, int x, int y)
{
    xcb_get_image_reply_t *reply = xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(x - side / 2),
            int16_t(y - side / 2), side, side, 0x00ffffff),
        nullptr);
    if (!reply)
        return false;
    const uint8_t *data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    bool all = length > 0;
    for (int i = 0; i + 3 < length && all; i += 4)
        all = uint32_t(data[i] | data[i + 1] << 8 | data[i + 2] << 16) == rgb;
    std::free(reply);
    return all;
}

// Milliseconds until whether the pixels are all rgb equals wanted, or -1 on timeout.
double waitFor(bool wanted, uint32_t rgb, int x, int y, Clock::time_point start, int timeoutMs)
{
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        if (allOf(rgb, x, y) == wanted)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(pollInterval);
    }
    return -1;
}

int launch(int x, int y, char **program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Our standard output carries the result alone, and a reader waits for
        // every writer of it to finish.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(program[0], program);
        std::perror("exec");
        _exit(127);
    }
    const double ms = waitFor(true, 0, x, y, start, 20000);
    std::printf("%d %.1f\n", pid, ms);
    return ms < 0;
}

}

int main(int argc, char **argv)
{
    const bool launching
        = argc >= 6 && std::strcmp(argv[1], "launch") == 0 && std::strcmp(argv[4], "--") == 0;
    const bool waiting = argc >= 6 && std::strcmp(argv[1], "wait") == 0;
    if (!launching && !waiting) {
        std::fputs(
            "usage: vanto-island-probe launch X Y -- PROGRAM... | wait is|not RRGGBB X Y [TIMEOUT_MS]\n",
            stderr);
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("cannot connect to the X server\n", stderr);
        return 1;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const int x = std::atoi(argv[2 + 2 * waiting]);
    const int y = std::atoi(argv[3 + 2 * waiting]);
    int status = 0;
    if (launching) {
        status = launch(x, y, argv + 5);
    } else {
        const int timeoutMs = argc > 6 ? std::atoi(argv[6]) : 10000;
        const auto rgb = uint32_t(std::strtoul(argv[3], nullptr, 16));
        const double ms = waitFor(std::string(argv[2]) == "is", rgb, x, y, Clock::now(), timeoutMs);
        std::printf("%.1f\n", ms);
        status = ms < 0;
    }
    xcb_disconnect(connection);
    return status;
}
