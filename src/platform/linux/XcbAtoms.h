#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <xcb/xcb.h>

// Interns every name in one batch: all requests go out before the first reply
// is awaited, so any number of atoms costs one round trip. A name the server
// cannot intern gives XCB_NONE.
void internAtoms(
    xcb_connection_t *connection, std::span<const char *const> names, std::span<xcb_atom_t> atoms);

template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *connection, const char *const (&names)[N])
{
    std::array<xcb_atom_t, N> atoms {};
    internAtoms(connection, names, atoms);
    return atoms;
}
