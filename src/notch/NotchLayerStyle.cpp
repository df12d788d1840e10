#include "notch/NotchLayerStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace {

const QPointF top(0.5, 0);
const QPointF bottom(0.5, 1);

// Texels per unit of the frame, and the margin of a masked paint's image in
// units: smooth gradients need few texels; a one-point stroke on the smallest
// outline reaches a few hundredths of a unit beyond the frame.
constexpr int texelsPerUnit = 128;
constexpr double imageMargin = 0.25;

ThemeGradient solid(const QColor &color)
{
    return {{color, color}, top, bottom};
}

NotchLayerStyle fadingInFromTheTop(ThemeGradient paint, double strokeWidth)
{
    return {std::move(paint), strokeWidth, top, {0.5, 0.5}, 0, 1};
}

// X11 has no blur of what lies behind a window: a dark, cool, translucent fill
// keeps white text readable over light and dark desktops alike.
ThemeGradient glassFill()
{
    return {{QColor::fromRgbF(0.16f, 0.18f, 0.24f, 0.62f), QColor::fromRgbF(0.10f, 0.12f, 0.18f, 0.70f)},
        {0, 0}, {1, 1}};
}

ThemeGradient glassEdge()
{
    return {
        {Qt::transparent, QColor::fromRgbF(1, 1, 1, 0.18f), QColor::fromRgbF(1, 1, 1, 0.45f)}, top, bottom};
}

QPointF inFrame(const QRectF &frame, const QPointF &unit)
{
    return {frame.x() + unit.x() * frame.width(), frame.y() + unit.y() * frame.height()};
}

QLinearGradient linear(const QRectF &frame, const QPointF &start, const QPointF &end)
{
    return QLinearGradient(inFrame(frame, start), inFrame(frame, end));
}

QLinearGradient gradientIn(const QRectF &frame, const ThemeGradient &gradient)
{
    QLinearGradient linearGradient = linear(frame, gradient.start, gradient.end);
    const qsizetype last = gradient.colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        linearGradient.setColorAt(last > 0 ? double(i) / double(last) : 0, gradient.colors[i]);
    return linearGradient;
}

}

bool NotchLayerStyle::isSolid() const
{
    return std::all_of(paint.colors.cbegin(), paint.colors.cend(),
        [this](const QColor &color) { return color == paint.colors.first(); });
}

QImage NotchLayerStyle::maskedPaint() const
{
    const int side = int((1 + 2 * imageMargin) * texelsPerUnit);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(texelsPerUnit, texelsPerUnit);
    painter.translate(imageMargin, imageMargin);
    const QRectF covered(-imageMargin, -imageMargin, 1 + 2 * imageMargin, 1 + 2 * imageMargin);
    painter.fillRect(covered, gradientIn(QRectF(0, 0, 1, 1), {paint.colors, {0, 0}, {1, 0}}));
    QLinearGradient mask({0, maskStart.y()}, {0, maskEnd.y()});
    mask.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(maskStartOpacity)));
    mask.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(maskEndOpacity)));
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(covered, mask);
    return image;
}

QBrush NotchLayerStyle::brush(const QRectF &frame, const QImage &maskedPaint) const
{
    if (!isMasked())
        return gradientIn(frame, paint);
    if (isSolid()) {
        const QColor color = paint.colors.first();
        QColor faded = color;
        faded.setAlphaF(color.alphaF() * float(maskEndOpacity));
        QLinearGradient fading = linear(frame, maskStart, maskEnd);
        fading.setColorAt(1, faded);
        faded.setAlphaF(color.alphaF() * float(maskStartOpacity));
        fading.setColorAt(0, faded);
        return fading;
    }
    // The gradient's position t and the height v within the frame are affine
    // in the item's coordinates, so one transform maps the image onto the frame.
    const QPointF start = inFrame(frame, paint.start);
    const QPointF along = inFrame(frame, paint.end) - start;
    const double length2 = QPointF::dotProduct(along, along);
    const double h = frame.height();
    const double n = texelsPerUnit;
    const double topOfImage = frame.y() - imageMargin * h;
    const QTransform fromImage(length2 / along.x() / n, 0, -along.y() / along.x() * h / n, h / n,
        start.x() - length2 / along.x() * imageMargin - along.y() / along.x() * (topOfImage - start.y()),
        topOfImage);
    QBrush brush(maskedPaint);
    brush.setTransform(fromImage);
    return brush;
}

NotchLayerStyle NotchLayerStyle::forLayer(Layer layer, NotchTheme theme)
{
    switch (layer) {
    case Layer::black:
        return {solid(Qt::black)};
    case Layer::tint:
        return fadingInFromTheTop(NotchThemes::backgroundTint(theme), 0);
    case Layer::border:
        return fadingInFromTheTop(NotchThemes::borderGradient(theme), 1);
    case Layer::glass:
        return {glassFill()};
    case Layer::glassTopBand:
        return {solid(Qt::black), 0, top, {0.5, 0.26}, 1, 0};
    case Layer::glassBorder:
        return {glassEdge(), 1};
    }
    return {solid(Qt::black)};
}
