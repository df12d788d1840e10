#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include "core/ScaledImage.h"
#include "features/shelf/FileConverter.h"

// Pictures the converter tests write: a JPEG whose EXIF says "turn 90° right"
// (orientation 6), and a PNG whose header claims more pixels than it holds.
// Also genuine pictures with more pixels than a picture shown may take.
namespace ImageFixtures {

// 36 million pixels: over the limit for pictures shown, well within Qt's
// allocation limit as the app raises it.
constexpr QSize hugeSize(6000, 6000);
static_assert(qint64(hugeSize.width()) * hugeSize.height() > ScaledImage::maxShownPixels);

// Qt's allocation limit as the app runs once its converter exists, so a
// reader that does not check a picture's pixels first really decodes it.
inline void allowAllocationsAsTheApp()
{
    QImageReader::setAllocationLimit(FileConverter::allocationLimitMegabytes);
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage hugeGrey()
{
    QImage image(hugeSize, QImage::Format_Grayscale8);
    image.fill(200);
    return image;
}

// A genuine PNG of hugeSize, all one grey: some tens of kilobytes that decode
// to 144 MB.
inline QByteArray hugePng()
{
    return encoded(hugeGrey(), "PNG");
}

// A photo of hugeSize: JPEG decodes straight at an eighth, so it still shows.
inline QByteArray hugeJpeg()
{
    return encoded(hugeGrey(), "JPEG");
}

// A wide picture, red on its left half and blue on its right.
inline QImage wide(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

// The JPEG of `image` with a minimal EXIF block carrying the orientation.
inline QByteArray jpegWithOrientation(const QImage &image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // Orientation, SHORT, count 1
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xff);
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1 += char((payload.size() + 2) >> 8);
    app1 += char((payload.size() + 2) & 0xff);
    app1 += payload;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header says width x height.
inline QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    // Signature (8), length (4), then "IHDR" and its 13 bytes of data.
    QByteArray ihdr = png.mid(12, 17);
    qToBigEndian(width, ihdr.data() + 4);
    qToBigEndian(height, ihdr.data() + 8);
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(ihdr), crc.data());
    return png.left(12) + ihdr + crc + png.mid(33);
}

// The PNG of `image` with a tEXt chunk, written by hand: Qt's writer splits
// keys at their first colon, as in the thumbnail cache's "Thumb::MTime".
inline QByteArray pngWithText(const QImage &image, const QByteArray &key, const QByteArray &value)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray chunk = "tEXt" + key + '\0' + value;
    QByteArray length(4, '\0');
    qToBigEndian(quint32(chunk.size() - 4), length.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(chunk), crc.data());
    // After the signature (8) and the IHDR chunk (25).
    return png.left(33) + length + chunk + crc + png.mid(33);
}

inline bool save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}
