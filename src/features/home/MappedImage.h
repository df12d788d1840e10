#pragma once

#include <QImage>

// A transparent premultiplied image whose pixels, when large, live in pages
// of their own, given back to the system the moment the image goes. The C
// library keeps large blocks freed on a worker thread for later, and the
// sky's images are drawn on one and dropped when the effect ends.
namespace MappedImage {

QImage transparent(QSize size);

}
