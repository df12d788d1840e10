#include "core/ScaledImage.h"

namespace {

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB
        || format == QImage::Format_Indexed8;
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
