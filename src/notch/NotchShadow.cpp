/*
 * Renders the island's shadow as an image. forIsland picks a colour and blur radius from the
 * theme, or no shadow while closed. render paints the outline's silhouette into an 8-bit alpha
 * image at a quarter of the resolution, blurs it with three pairs of row and column box passes,
 * and then colours it. The device pixel ratio of 1/4 on the result gives it the device-independent
 * size of the outline's frame grown by margin() on every side.
 */
#include "notch/NotchShadow.h"

#include <QPainter>
#include <cmath>

namespace {

// Image points per shadow pixel along each axis.
constexpr int downsample = 4;
constexpr int blurPasses = 3;

QColor openShadowColor(NotchTheme theme)
{
    switch (theme) {
    case NotchTheme::liquidGlass:
        return QColor::fromRgbF(0, 0, 0, 0.22f);
    case NotchTheme::classic:
        return QColor::fromRgbF(0, 0, 0, 0.35f);
    // Every other theme shadows in the first of its accent colours, at 40% alpha.
    default:
        QColor accent = NotchThemes::accentColors(theme).first();
        accent.setAlphaF(0.4f);
        return accent;
    }
}

// One running-sum box blur of the given radius along rows (or columns) of an
// 8-bit alpha image; three passes approximate a Gaussian.
void boxBlur(QImage &image, int boxRadius, bool alongRows)
{
    // A line is a row when alongRows is set, and a column otherwise. Source holds a copy of the
    // line, so pixels already written never feed a later sum.
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    const int window = 2 * boxRadius + 1;
    std::vector<uchar> source(length);
    for (int line = 0; line < lines; ++line) {
        auto at
            = [&](int i) -> uchar & { return alongRows ? image.scanLine(line)[i] : image.scanLine(i)[line]; };
        for (int i = 0; i < length; ++i)
            source[i] = at(i);
        // Pixels outside the image count as 0, so the blur fades out towards the image's edges.
        auto value = [&](int i) { return i < 0 || i >= length ? 0 : int(source[i]); };
        int sum = 0;
        for (int i = -boxRadius; i <= boxRadius; ++i)
            sum += value(i);
        for (int i = 0; i < length; ++i) {
            // The rounded mean of the window, after which the window slides one pixel. Example
            // with radius 1 over 0, 255, 0: at index 1 the sum is 255, and (255 + 1) / 3 gives 85.
            at(i) = uchar((sum + window / 2) / window);
            sum += value(i + boxRadius + 1) - value(i - boxRadius);
        }
    }
}

QImage silhouette(const NotchShape &shape, double margin)
{
    const NotchShape::Clamped size = shape.clamped();
    // Example: width 200, height 40 and margin 32 give ceil(264 / 4) = 66 by ceil(104 / 4) = 26.
    const int width = int(std::ceil((size.width + 2 * margin) / downsample));
    const int height = int(std::ceil((size.height + 2 * margin) / downsample));
    // At least 1×1, so an empty outline still gives a valid image.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.0 / downsample, 1.0 / downsample);
    // The zero-height rect centres the outline horizontally, margin in from the left, with its top
    // at margin. The painter's scale maps these full-size coordinates onto the small image.
    painter.fillPath(shape.path(QRectF(0, margin, size.width + 2 * margin, 0)), Qt::black);
    return image;
}

}

NotchShadow NotchShadow::forIsland(NotchTheme theme, bool isExpanded)
{
    if (!isExpanded)
        return {};
    return {openShadowColor(theme), 16, 6};
}

QImage NotchShadow::render(const NotchShape &shape) const
{
    QImage alpha = silhouette(shape, margin());
    // A shadow radius reads as twice the Gaussian's standard deviation.
    const double sigma = radius / 2 / downsample;
    const int boxRadius = std::max(1, int(std::lround(std::sqrt(4 * sigma * sigma + 1) / 2)));
    for (int pass = 0; pass < blurPasses; ++pass) {
        boxBlur(alpha, boxRadius, true);
        boxBlur(alpha, boxRadius, false);
    }

    // Filled with the colour, then DestinationIn keeps it only where the blurred alpha is, scaled
    // by that alpha.
    QImage shadow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, alpha);
    painter.end();
    shadow.setDevicePixelRatio(1.0 / downsample);
    return shadow;
}
