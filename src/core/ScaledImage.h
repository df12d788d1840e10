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

// `image` at `size`, in true colours when it was a palette picture; as it is
// when `size` is not valid or its own.
QImage scaled(QImage image, QSize size);

}
