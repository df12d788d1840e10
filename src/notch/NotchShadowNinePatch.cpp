/*
 * Draws the island's shadow for any outline size from one small image. The constructor renders the
 * shadow of the smallest outline with complete corners, shifted by a sub-pixel phase, and cuts the
 * outline out of it. draw splits that image into three columns and three rows. The corners are
 * copied at their own size, or shrunk alike when the target is too small. The edges stretch, and
 * the middle is skipped. bounds snaps the image's origin down to a whole device pixel, so an image
 * built with the phase from phaseOf lands exactly where the shadow falls.
 */
#include "notch/NotchShadowNinePatch.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace {

// One row or column of the nine-patch: where its three parts start in the
// image and on screen, and how long they are.
struct Span {
    // Index 0 is the leading corner, 1 the middle and 2 the trailing corner. Source values are in
    // image points, and target values in painter coordinates.
    std::array<double, 3> source;
    std::array<double, 3> sourceLength;
    std::array<double, 3> target;
    std::array<double, 3> targetLength;
};

// The corners keep their size unless the target is too small for both, then
// they shrink alike; the middle takes the rest.
Span span(double imageLength, double before, double after, double start, double length)
{
    // Example: corners of 80 and 80 into a length of 120 give a shrink of 0.75, so each corner
    // becomes 60 and the middle 0. A length of 300 keeps the corners at 80 and leaves 140 for the
    // middle.
    const double shrink = std::min(1.0, length / (before + after));
    const double targetBefore = before * shrink;
    const double targetAfter = after * shrink;
    return {{0, before, imageLength - after}, {before, imageLength - before - after, after},
        {start, start + targetBefore, start + length - targetAfter},
        {targetBefore, length - targetBefore - targetAfter, targetAfter}};
}

QPointF shadowStart(const NotchShadow &shadow, const QRectF &outlineFrame)
{
    // The shadow's image reaches margin beyond the frame on the left and top, and is shifted down
    // by offsetY.
    return outlineFrame.topLeft() + QPointF(-shadow.margin(), shadow.offsetY - shadow.margin());
}

}

// The corners reach from the image's edge across the blur, the corner's
// radii and the blur again, past which the blurred edges are straight.
NotchShadowNinePatch::NotchShadowNinePatch(
    const NotchShadow &shadow, double topRadius, double bottomRadius, qreal pixelRatio, QPointF phase)
    : m_shadow(shadow), m_topRadius(topRadius), m_bottomRadius(bottomRadius), m_phase(phase)
{
    const double margin = shadow.margin();
    // Example: radii 10 and 20 with margin 32 give a side of 94, a top slice of 74 and a bottom
    // slice of 84.
    const double side = topRadius + bottomRadius + 2 * margin;
    m_slices = {side, topRadius + 2 * margin, side, bottomRadius + 2 * margin};
    // The extra point leaves one column and one row of straight edge between the corners, the part
    // that draw stretches. Continuing the example, the image is 189 by 159 points.
    const QSizeF size(m_slices.left() + m_slices.right() + 1, m_slices.top() + m_slices.bottom() + 1);
    // The outline whose shadow, grown by the margin on every side, fills the image exactly. In the
    // example it is 125 by 95.
    const NotchShape outline {size.width() - 2 * margin, size.height() - 2 * margin, topRadius, bottomRadius};

    m_image = QImage((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(pixelRatio);
    m_image.fill(Qt::transparent);
    const QImage blurred = shadow.render(outline);
    QPainter painter(&m_image);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // Shifts the content by the phase, converted to points, so it sits at the same fraction of a
    // device pixel as the real outline will.
    painter.translate(phase / pixelRatio);
    painter.drawImage(QRectF(QPointF(), blurred.deviceIndependentSize()), blurred);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // The outline's top lies at margin - offsetY in the image, because the shadow itself was
    // offset downwards. Being under the same translation, the cut follows the phase too.
    painter.fillPath(outline.path(QRectF(margin, margin - shadow.offsetY, outline.width, 0)), Qt::black);
}

QPointF NotchShadowNinePatch::phaseOf(const NotchShadow &shadow, const QRectF &outlineFrame, qreal pixelRatio)
{
    // The fraction of a device pixel at which the shadow starts. Example: a start x of 100.3
    // points at ratio 2 is 200.6 device pixels, so the phase is 0.6.
    const QPointF start = shadowStart(shadow, outlineFrame) * pixelRatio;
    return {start.x() - std::floor(start.x()), start.y() - std::floor(start.y())};
}

// The image's origin: the device pixel at or before where the shadow starts.
QRectF NotchShadowNinePatch::bounds(const QRectF &outlineFrame) const
{
    // Continuing the example, 200.6 device pixels floors to 200, which is 100.0 points. The phase
    // already built into the image covers the remaining 0.6.
    const double margin = m_shadow.margin();
    const qreal ratio = pixelRatio();
    const QPointF start = shadowStart(m_shadow, outlineFrame);
    return QRectF(std::floor(start.x() * ratio) / ratio, std::floor(start.y() * ratio) / ratio,
        outlineFrame.width() + 2 * margin, outlineFrame.height() + 2 * margin);
}

void NotchShadowNinePatch::draw(QPainter &painter, const QRectF &outlineFrame) const
{
    if (isNull())
        return;
    const QRectF target = bounds(outlineFrame);
    const QSizeF image = m_image.deviceIndependentSize();
    const Span across = span(image.width(), m_slices.left(), m_slices.right(), target.x(), target.width());
    const Span down = span(image.height(), m_slices.top(), m_slices.bottom(), target.y(), target.height());
    // Smoothing is used only when a corner is shrunk. Otherwise the corners are copied pixel for
    // pixel, and the stretched edges are uniform along their length.
    const bool cornersScaled
        = across.targetLength[0] < across.sourceLength[0] || down.targetLength[0] < down.sourceLength[0];
    painter.setRenderHint(QPainter::SmoothPixmapTransform, cornersScaled);
    const qreal ratio = pixelRatio();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skips the middle, which lies under the island. Also skips parts of zero length, such
            // as the middle column when the corners fill the whole target.
            if ((row == 1 && column == 1) || across.targetLength[column] <= 0 || down.targetLength[row] <= 0)
                continue;
            // drawImage's source rect is in image pixels, so the slice positions in points are
            // scaled by the ratio.
            const QRectF from(across.source[column] * ratio, down.source[row] * ratio,
                across.sourceLength[column] * ratio, down.sourceLength[row] * ratio);
            const QRectF to(
                across.target[column], down.target[row], across.targetLength[column], down.targetLength[row]);
            painter.drawImage(to, m_image, from);
        }
    }
}
