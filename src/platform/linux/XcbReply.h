#pragma once

#include <cstdlib>
#include <memory>

// xcb hands out replies, events and errors as malloc'ed blocks for the caller
// to free; this holds one and frees it when it goes.
struct XcbFree {
    void operator()(void *block) const { std::free(block); }
};

template <class T> using XcbReply = std::unique_ptr<T, XcbFree>;
