/*
 * Finds the first "NSString" marker, expects a '+' within the next sixteen bytes, reads the length
 * encoded after it and decodes that many bytes as strict UTF-8; every read is checked against the
 * array size, and any mismatch yields no text.
 */
#include "features/messages/ArchivedBody.h"

#include <QStringDecoder>

namespace ArchivedBody {

namespace {

constexpr char marker[] = "NSString";
constexpr qsizetype markerLength = sizeof(marker) - 1;
constexpr qsizetype searchWindow = 16;

struct Span {
    qsizetype start = 0;
    qint64 length = 0;
};

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    // Walks from the highest byte down, so the byte at `at` ends lowest: 2C 01 gives 0x012C, which
    // is 300.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// The length after the '+' at `plus`. 0x81 and 0x82 announce a 16- or 32-bit
// number; any other byte from 0x80 up is a tag or a back-reference of the
// archive, never a length.
std::optional<Span> stringSpan(const QByteArray &body, qsizetype plus)
{
    const qsizetype tagAt = plus + 1;
    if (tagAt >= body.size())
        return std::nullopt;
    const quint8 tag = quint8(body[tagAt]);
    if (tag == 0x81) {
        if (body.size() < tagAt + 3)
            return std::nullopt;
        return Span {tagAt + 3, littleEndian(body, tagAt + 1, 2)};
    }
    if (tag == 0x82) {
        if (body.size() < tagAt + 5)
            return std::nullopt;
        return Span {tagAt + 5, littleEndian(body, tagAt + 1, 4)};
    }
    if (tag >= 0x80)
        return std::nullopt;
    // A byte below 0x80 is the length itself: '+' followed by 05 gives five bytes starting right
    // after it.
    return Span {tagAt + 1, tag};
}

}

std::optional<QString> text(const QByteArray &body)
{
    const qsizetype found = body.indexOf(QByteArrayView(marker, markerLength));
    if (found < 0)
        return std::nullopt;
    const qsizetype after = found + markerLength;
    const qsizetype plus = body.indexOf('+', after);
    // indexOf searches to the end, so a '+' found sixteen or more bytes past the marker is
    // rejected here.
    if (plus < 0 || plus - after >= searchWindow)
        return std::nullopt;
    const std::optional<Span> span = stringSpan(body, plus);
    // An empty string, or one that would run past the end of the bytes, gives no text.
    if (!span || span->length == 0 || span->length > body.size() - span->start)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(QByteArrayView(body.constData() + span->start, span->length));
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

}
