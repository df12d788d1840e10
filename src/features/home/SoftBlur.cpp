/*
 * Approximates a Gaussian blur with three running-sum box passes, each blurring every row and then
 * every column in place. A single scratch vector is reused across all lines and passes; it holds a
 * copy of the line being blurred, so the sums read the original values while the line itself is
 * overwritten.
 */
#include "features/home/SoftBlur.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

Pixel unpack(quint32 p)
{
    // Channels come out from the low byte up; every channel is treated alike, so their order never
    // matters.
    return {int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
}

// One running-sum box pass over `count` pixels `stride` apart, all four
// channels of the premultiplied pixels at once.
void boxLine(quint32 *line, int count, int stride, int radius, std::vector<Pixel> &scratch)
{
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[std::size_t(i)] = unpack(line[i * stride]);
    // The divisor is always the full window, even near the ends where fewer pixels are summed, and
    // this is what fades the edges toward transparent.
    const int span = 2 * radius + 1;
    Pixel sum {};
    // The first window, centered on pixel 0, covers indices 0 to radius, clamped for lines shorter
    // than the radius.
    for (int i = 0; i <= std::min(radius, count - 1); ++i) {
        for (int c = 0; c < 4; ++c)
            sum[std::size_t(c)] += scratch[std::size_t(i)][std::size_t(c)];
    }
    for (int i = 0; i < count; ++i) {
        line[i * stride] = quint32(sum[0] / span) | quint32(sum[1] / span) << 8 | quint32(sum[2] / span) << 16
            | quint32(sum[3] / span) << 24;
        // The window then slides one step: it adds the pixel radius+1 ahead and drops the one
        // radius behind, counting any outside the line as zero.
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        for (int c = 0; c < 4; ++c) {
            const auto k = std::size_t(c);
            sum[k] += (entering < count ? scratch[std::size_t(entering)][k] : 0)
                - (leaving >= 0 ? scratch[std::size_t(leaving)][k] : 0);
        }
    }
}

void boxPass(QImage &image, int radius, std::vector<Pixel> &scratch)
{
    const int width = image.width();
    const int height = image.height();
    // Rows may be padded, so the column pass steps by bytesPerLine/4 pixels rather than by the
    // width.
    const int stride = int(image.bytesPerLine() / 4);
    auto *pixels = reinterpret_cast<quint32 *>(image.bits());
    for (int y = 0; y < height; ++y)
        boxLine(pixels + y * stride, width, 1, radius, scratch);
    for (int x = 0; x < width; ++x)
        boxLine(pixels + x, height, stride, radius, scratch);
}

}

namespace SoftBlur {

// Edges fade to transparency: the pixels beyond the image count as clear.
void blur(QImage &image, double sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three boxes of this radius spread like a Gaussian of the given sigma.
    const int radius = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<Pixel> scratch;
    for (int pass = 0; pass < 3; ++pass)
        boxPass(image, radius, scratch);
}

}
