/*
 * Makes transparent ARGB32 premultiplied images. From 64 KiB up the pixels come from an anonymous
 * mmap of their own, which the image's cleanup function unmaps once no QImage shares the buffer.
 * Smaller images, or a failed mapping, fall back to an ordinary QImage filled with transparency.
 */
#include "features/home/MappedImage.h"

#include <sys/mman.h>

namespace {

// Below this the C library's heap is the better home.
constexpr qsizetype smallestMapped = 64 * 1024;

struct Mapping {
    void *address;
    std::size_t length;
};

void unmap(void *info)
{
    const auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

}

QImage MappedImage::transparent(QSize size)
{
    // Four bytes per pixel and no row padding, so a 200×100 image needs 80000 bytes and is mapped.
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const qsizetype length = bytesPerLine * size.height();
    if (length >= smallestMapped) {
        // Fresh anonymous pages read as zero: transparent already.
        void *address
            = mmap(nullptr, std::size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (address != MAP_FAILED) {
            return QImage(static_cast<uchar *>(address), size.width(), size.height(), bytesPerLine,
                QImage::Format_ARGB32_Premultiplied, unmap, new Mapping {address, std::size_t(length)});
        }
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
