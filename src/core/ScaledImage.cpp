#include "core/ScaledImage.h"

#include <algorithm>

namespace {

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB
        || format == QImage::Format_Indexed8;
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// JPEG decodes straight at the eighth of its own size next above the size
// asked for; every other format decodes whole before it is made smaller.
qint64 decodedPixels(const QImageReader &reader, QSize full, QSize size)
{
    if (reader.format() != "jpeg")
        return pixelsOf(full);
    const auto side = [](int own, int wanted) { return std::min(own, wanted + (own + 7) / 8); };
    return pixelsOf(QSize(side(full.width(), size.width()), side(full.height(), size.height())));
}

}

namespace ScaledImage {

QSize fitted(QSize size, QSize bound)
{
    if (size.width() <= bound.width() && size.height() <= bound.height())
        return size;
    return size.scaled(bound, Qt::KeepAspectRatio);
}

QImage read(QImageReader &reader, QSize size)
{
    if (isPalette(reader.imageFormat()))
        return scaled(reader.read(), size);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

bool fitsToShow(QImageReader &reader, QSize bound)
{
    const QSize full = reader.size();
    return full.isValid() && !full.isEmpty()
        && decodedPixels(reader, full, fitted(full, bound)) <= maxShownPixels;
}

QImage readToShow(QImageReader &reader, QSize bound)
{
    if (!fitsToShow(reader, bound))
        return {};
    return read(reader, fitted(reader.size(), bound));
}

QImage scaled(QImage image, QSize size)
{
    if (!size.isValid() || image.size() == size)
        return image;
    if (isPalette(image.format())) {
        // Picking pixels keeps a palette's colours; only a picture at most
        // twice the size is given four bytes a pixel to be smoothed.
        image = image.scaled(image.size().boundedTo(size * 2), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}
