#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTest>

// Pictures of every kind a PNG stores, each one colour: Qt scales palette
// pictures into black, so a picture made smaller must keep its colour.
namespace PictureKinds {

// The kind and a file name for it, whose suffix says how to save it.
inline void addRows()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("1-bit palette png") << QImage::Format_Mono << "mono.png";
    QTest::newRow("8-bit palette png") << QImage::Format_Indexed8 << "indexed.png";
    QTest::newRow("grey png") << QImage::Format_Grayscale8 << "grey.png";
    QTest::newRow("rgb png") << QImage::Format_RGB32 << "rgb.png";
    QTest::newRow("rgba png") << QImage::Format_ARGB32 << "rgba.png";
}

inline QRgb colourOf(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? qRgb(200, 200, 200) : qRgb(240, 200, 40);
}

inline QImage picture(QImage::Format format, QSize size)
{
    QImage image(size, format);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        image.setColorTable({colourOf(format), qRgb(0, 0, 255)});
        image.fill(0);
    } else {
        image.fill(colourOf(format));
    }
    return image;
}

inline QByteArray png(QImage::Format format, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture(format, size).save(&buffer, "PNG");
    return bytes;
}

inline QColor centreOf(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

inline bool isColourOf(const QColor &colour, QImage::Format format)
{
    const QColor wanted = QColor::fromRgb(colourOf(format));
    return qAbs(colour.red() - wanted.red()) < 12 && qAbs(colour.green() - wanted.green()) < 12
        && qAbs(colour.blue() - wanted.blue()) < 12;
}

}
