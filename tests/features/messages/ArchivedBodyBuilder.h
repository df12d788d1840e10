#pragma once

#include <QByteArray>
#include <cstddef>

// Archived message bodies as the Messages application writes them (a typed
// stream holding an NSAttributedString), built byte by byte.
namespace ArchivedBodyBuilder {

// A literal's bytes, embedded zeros included.
template <std::size_t N> QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

inline QByteArray classEntry(const QByteArray &name)
{
    return raw("\x84\x84\x84") + char(name.size()) + name + raw("\x00");
}

// The string's length as the archive writes it: one byte below 0x80, then
// 0x81 with two bytes, then 0x82 with four, little-endian.
inline QByteArray encodedLength(qsizetype length)
{
    QByteArray bytes;
    auto put = [&bytes](quint32 value, int count) {
        for (int i = 0; i < count; ++i)
            bytes += char((value >> (8 * i)) & 0xff);
    };
    if (length < 0x80) {
        bytes += char(length);
    } else if (length <= 0x7fff) {
        bytes += char(0x81);
        put(quint32(length), 2);
    } else {
        bytes += char(0x82);
        put(quint32(length), 4);
    }
    return bytes;
}

// The body up to and including "NSString"; then come 01 94 84 01 '+'.
inline QByteArray header()
{
    return raw("\x04\x0bstreamtyped\x81\xe8\x03\x84\x01\x40") + classEntry("NSAttributedString")
        + raw("\x84\x84\x08NSObject\x00\x85\x92") + raw("\x84\x84\x84\x08NSString");
}

inline QByteArray trailer()
{
    return raw("\x86\x84\x02iI\x01\x05\x92") + classEntry("NSDictionary")
        + raw("\x94\x84\x01i\x01\x92\x84\x96\x96\x1d__kIMMessagePartAttributeName\x86\x86\x86");
}

inline QByteArray withRawString(const QByteArray &lengthAndText)
{
    return header() + raw("\x01\x94\x84\x01+") + lengthAndText + trailer();
}

inline QByteArray body(const QByteArray &utf8)
{
    return withRawString(encodedLength(utf8.size()) + utf8);
}

}
