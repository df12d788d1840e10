#pragma once

#include <QImage>
#include <QImageReader>

// Pictures made smaller in their own colours. Qt scales a palette picture (a
// 1-bit PNG), at reading or after, into black or white: those are read whole
// and given true colours before they are smoothed to size.
namespace ScaledImage {

// `size` made to fit within `bound`, keeping its shape; `size` itself when it fits already.
QSize fitted(QSize size, QSize bound);

// The reader's picture at `size`; at its own size when `size` is not valid.
QImage read(QImageReader &reader, QSize size);

// Pixels a picture another program hands us may take while it is decoded for
// showing: Qt's own default limit (128 MiB at four bytes a pixel), which its
// makers call enough for all common pictures. An 8K screenshot (33.2 million
// pixels) or any cover art fits; a PNG of a few hundred kilobytes that claims
// 16000x16000 pixels, a gigabyte decoded, does not.
constexpr qint64 maxShownPixels = qint64(1) << 25;

// Whether the reader's picture, fitted within `bound`, decodes within
// maxShownPixels, judged by its header alone.
bool fitsToShow(QImageReader &reader, QSize bound);

// The reader's picture fitted within `bound`; a null image when it has no
// size or fails fitsToShow, before any pixel is decoded.
QImage readToShow(QImageReader &reader, QSize bound);

// `image` at `size`, in true colours when it was a palette picture; as it is
// when `size` is not valid or its own.
QImage scaled(QImage image, QSize size);

}
