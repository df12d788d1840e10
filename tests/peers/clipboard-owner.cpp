// Another application that owns CLIPBOARD, driven by lines on stdin:
//   text TEXT | secret TEXT | uris URI... | png PATH | sized BYTES  (offers)
//   hang TEXT    answers TARGETS, never the data
//   huge         answers text and image/png with data that never ends
//   vanish       starts an incremental answer and quits after one chunk
//   flood N      takes the clipboard N times in a row, the last with "flood N"
//   clear        gives the clipboard up
//   read TYPE    prints "data LENGTH HEX-PREFIX" of the current owner's TYPE
// Prints "ok" when a command has taken effect.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Offers up to this size go out in one property; larger ones, and every Huge or Vanish answer, go
// through INCR in pieces of this size, e.g. 600 KiB as 256 + 256 + 88 KiB and then an empty chunk.
constexpr size_t chunkSize = 256 * 1024;

// Hang answers only TARGETS; Huge sends chunks that never end; Vanish quits after its first chunk.
enum class Mode { Normal, Hang, Huge, Vanish };

// One INCR transfer in progress, found again by requestor window and property; offset counts the
// bytes already sent.
struct Outgoing {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    size_t offset;
};

xcb_connection_t *c;
xcb_window_t window;
xcb_atom_t clipboard, targets, incr, utf8;
Mode mode = Mode::Normal;
// Target atom to bytes; its keys are also what TARGETS lists, in atom order, since the map is
// sorted by atom value.
std::map<xcb_atom_t, std::string> offer;
std::vector<Outgoing> outgoing;

// Creates the atom if it does not exist yet and waits for the round trip; an error reply gives
// XCB_NONE.
xcb_atom_t atom(const std::string &name)
{
    auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.c_str()), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return result;
}

// Tells the requestor the answer is in place; property XCB_NONE means the conversion was refused.
void reply(const xcb_selection_request_event_t *request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = property;
    xcb_send_event(c, 0, request->requestor, 0, reinterpret_cast<const char *>(&notify));
}

// In Huge and Vanish mode each chunk is chunkSize bytes whatever the offset, so this never returns
// 0 and the transfer has no end. In Normal mode the offset is clamped, so once all data is sent
// the chunk is empty.
size_t sendChunk(Outgoing &out)
{
    std::string chunk;
    if (mode == Mode::Huge || mode == Mode::Vanish) {
        chunk.assign(chunkSize, 'x');
    } else {
        const std::string &data = offer[out.type];
        chunk = data.substr(std::min(out.offset, data.size()), chunkSize);
    }
    out.offset += chunk.size();
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, out.requestor, out.property, out.type, 8, chunk.size(), chunk.data());
    if (mode == Mode::Vanish) {
        // Flush first, or the single chunk would be lost with the exit.
        xcb_flush(c);
        std::exit(0);
    }
    return chunk.size();
}

void answer(const xcb_selection_request_event_t *request)
{
    // A requestor that names no property gets the answer in a property named after the target.
    const xcb_atom_t property = request->property == XCB_NONE ? request->target : request->property;
    if (request->target == targets) {
        // TARGETS lists itself first, then every offered target, as 32-bit atoms.
        std::vector<xcb_atom_t> list {targets};
        for (const auto &entry : offer)
            list.push_back(entry.first);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
            list.size(), list.data());
        return reply(request, property);
    }
    const auto found = offer.find(request->target);
    if (found == offer.end())
        return reply(request, XCB_NONE);
    // No SelectionNotify at all: the requestor waits until it gives up.
    if (mode == Mode::Hang)
        return;
    if (mode == Mode::Normal && found->second.size() <= chunkSize) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
            found->second.size(), found->second.data());
        return reply(request, property);
    }
    // INCR carries the size as a lower bound; Huge and Vanish announce 0, having no end. Watching
    // the requestor's property changes is what lets its deletion of the INCR property ask for the
    // first chunk.
    const uint32_t size = mode == Mode::Normal ? found->second.size() : 0;
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, incr, 32, 1, &size);
    outgoing.push_back({request->requestor, property, request->target, 0});
    reply(request, property);
}

// Each deletion by the requestor sends one more chunk of the matching transfer; only the first
// match is served.
void propertyDeleted(const xcb_property_notify_event_t *event)
{
    for (auto it = outgoing.begin(); it != outgoing.end(); ++it) {
        if (it->requestor != event->window || it->property != event->atom)
            continue;
        // The empty chunk that ends a transfer is its last.
        if (sendChunk(*it) == 0)
            outgoing.erase(it);
        return;
    }
}

// Clearing outgoing means transfers of the previous offer get no further chunks.
void take(Mode newMode, std::map<xcb_atom_t, std::string> newOffer)
{
    mode = newMode;
    offer = std::move(newOffer);
    outgoing.clear();
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
}

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void printData(xcb_atom_t type);

// The verb is the first word and rest is everything after it, inner spaces kept: "text a b" gives
// verb "text" and rest "a b".
void command(const std::string &line)
{
    std::istringstream words(line);
    std::string verb, rest;
    words >> verb;
    std::getline(words >> std::ws, rest);
    if (verb == "text" || verb == "hang") {
        take(verb == "hang" ? Mode::Hang : Mode::Normal, {{utf8, rest}, {atom("text/plain"), rest}});
    } else if (verb == "secret") {
        take(Mode::Normal, {{utf8, rest}, {atom("x-kde-passwordManagerHint"), "secret"}});
    } else if (verb == "uris") {
        std::string list;
        std::istringstream uris(rest);
        for (std::string uri; uris >> uri;)
            list += uri + "\r\n";
        take(Mode::Normal, {{atom("text/uri-list"), list}, {utf8, rest}});
    } else if (verb == "png") {
        take(Mode::Normal, {{atom("image/png"), readFile(rest)}});
    } else if (verb == "sized") {
        // "sized 300000" is more than chunkSize, so it is answered through INCR.
        take(Mode::Normal, {{utf8, std::string(std::stoul(rest), 'z')}});
    } else if (verb == "huge") {
        take(Mode::Huge, {{utf8, {}}, {atom("image/png"), {}}});
    } else if (verb == "vanish") {
        take(Mode::Vanish, {{utf8, {}}});
    } else if (verb == "flood") {
        const int count = std::stoi(rest);
        // Ownership is taken count times; the last offer, "flood N", is what stays.
        for (int i = 1; i <= count; ++i)
            take(Mode::Normal, {{utf8, "flood " + std::to_string(i)}});
    } else if (verb == "clear") {
        xcb_set_selection_owner(c, XCB_NONE, clipboard, XCB_CURRENT_TIME);
    } else if (verb == "read") {
        // Prints its own "data" line instead of "ok".
        return printData(atom(rest));
    }
    // A round trip: when GetInputFocus returns, the server has handled every request sent before
    // it, so "ok" comes only after the command took effect.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::puts("ok");
    std::fflush(stdout);
}

void handle(xcb_generic_event_t *event)
{
    // The mask drops the bit the server sets on events delivered through SendEvent.
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
        answer(reinterpret_cast<xcb_selection_request_event_t *>(event));
        break;
    case XCB_PROPERTY_NOTIFY: {
        auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
        // Only deletions on other windows' properties are INCR requests; this window's own
        // property changes are ignored.
        if (notify->window != window && notify->state == XCB_PROPERTY_DELETE)
            propertyDeleted(notify);
        break;
    }
    }
    xcb_flush(c);
}

// Asks the current owner, which may be this program itself, to convert into a property on this
// window. Events met while waiting are handled, so this program can answer its own request.
void printData(xcb_atom_t type)
{
    const xcb_atom_t property = atom("OWNER_READ");
    xcb_convert_selection(c, window, clipboard, type, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::string data;
    // The first SelectionNotify ends the wait; a refusal leaves data empty and prints "data 0".
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const bool mine = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        if (!mine) {
            handle(event);
            std::free(event);
            continue;
        }
        auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(event);
        if (notify->property != XCB_NONE) {
            auto *reply = xcb_get_property_reply(
                c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24), nullptr);
            if (reply)
                data.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                    xcb_get_property_value_length(reply));
            std::free(reply);
        }
        std::free(event);
        break;
    }
    std::printf("data %zu %s\n", data.size(), data.substr(0, 200).c_str());
    std::fflush(stdout);
}

}

int main()
{
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // A 1x1 input-only window that is never mapped serves as owner and as requestor for reads.
    xcb_create_window(c, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    clipboard = atom("CLIPBOARD");
    targets = atom("TARGETS");
    incr = atom("INCR");
    utf8 = atom("UTF8_STRING");
    xcb_flush(c);

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(c), POLLIN, 0}};
    std::string pending;
    for (;;) {
        // Events that xcb has already queued would not wake poll, so they are drained first.
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(c) || poll(fds, 2, -1) < 0)
            return 1;
        // POLLHUP is included so that closed stdin reads 0 and the program ends with 0.
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                return 0;
            pending.append(buffer, n);
            // Only complete lines run; a partial line waits in pending for the rest of it.
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                command(pending.substr(0, end));
        }
    }
}
