/*
 * Decodes artwork from a device with a byte budget and a way to stop early. Reads pass through a
 * wrapper that fails once the caller abandons the load or the budget is spent, and the decoded
 * picture is scaled to fit a square of maxSide.
 */
#include "platform/linux/ArtworkDecoder.h"

#include "core/ScaledImage.h"

#include <QImageReader>
#include <algorithm>

namespace {

// Forwards reads to the source until the caller gives up or the byte budget is spent.
class GuardedDevice final : public QIODevice {
public:
    GuardedDevice(QIODevice &source, qint64 maxBytes, const ArtworkDecoder::Abandoned &abandoned)
        : m_source(source), m_maxBytes(maxBytes), m_abandoned(abandoned)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return m_source.isSequential(); }
    // Reports at most the budget, so the reader never expects more bytes than it may read.
    qint64 size() const override { return std::min(m_source.size(), m_maxBytes); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_source.seek(pos); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_abandoned())
            return -1;
        const qint64 room = m_maxBytes - m_source.pos();
        // Once the budget is spent, a source ending exactly there counts as a clean end. More data
        // fails the read instead of quietly cutting the image short: with maxBytes 100 and the
        // source at position 100 but not at its end, this returns -1.
        if (room <= 0)
            return m_source.atEnd() ? 0 : -1;
        return m_source.read(data, std::min(maxSize, room));
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_maxBytes;
    const ArtworkDecoder::Abandoned &m_abandoned;
};

}

QImage ArtworkDecoder::decode(QIODevice &source, qint64 maxBytes, int maxSide, const Abandoned &abandoned)
{
    if (abandoned())
        return {};
    GuardedDevice guarded(source, maxBytes, abandoned);
    QImageReader reader(&guarded);
    QImage image = ScaledImage::readToShow(reader, QSize(maxSide, maxSide));
    // Checked again because abandoning during decoding can leave a partial image.
    return abandoned() ? QImage() : image;
}
