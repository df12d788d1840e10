/*
 * Interns X atom names by sending every request before reading any reply; replies are matched by
 * position, and a failed one leaves XCB_NONE in its slot.
 */
#include "platform/linux/XcbAtoms.h"

#include "platform/linux/XcbReply.h"

#include <algorithm>
#include <cstring>
#include <vector>

void internAtoms(
    xcb_connection_t *connection, std::span<const char *const> names, std::span<xcb_atom_t> atoms)
{
    // Names or slots beyond the shorter of the two spans are ignored.
    const std::size_t count = std::min(names.size(), atoms.size());
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(count);
    for (const char *name : names.first(count))
        cookies.push_back(xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name));
    for (std::size_t i = 0; i < count; ++i) {
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : XCB_NONE;
    }
}
