/*
 * Clamps the outline's four values to what its size allows and traces the outline with quadratic
 * curves. From the top-left it flares inward into the left side, runs down to a rounded bottom
 * corner, crosses the bottom, and mirrors the same back up to the top-right. path closes that edge
 * along the top.
 */
#include "notch/NotchShape.h"

#include <algorithm>

namespace {

// Written as a comparison so that NaN also gives 0 (std::max would keep NaN).
double nonNegative(double value)
{
    return value > 0 ? value : 0.0;
}

}

NotchShape::Clamped NotchShape::clamped() const
{
    const double w = nonNegative(width);
    const double h = nonNegative(height);
    // Example: w 100, h 30, t 40 and b 20 give t = min(40, 25, 15) = 15 and b = min(20, 35, 15) =
    // 15.
    const double t = std::min({nonNegative(topCornerRadius), w / 4, h / 2});
    const double b = std::min({nonNegative(bottomCornerRadius), (w - 2 * t) / 2, h - t});
    return {w, h, t, b};
}

QPainterPath NotchShape::path(const QRectF &r) const
{
    QPainterPath path = edge(r);
    // Closing adds the straight top edge, from the top-right back to the top-left.
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath NotchShape::edge(const QRectF &r) const
{
    const auto [w, h, t, b] = clamped();
    const double left = r.center().x() - w / 2;
    const double right = r.center().x() + w / 2;
    const double top = r.top();
    const double bottom = top + h;

    QPainterPath path;
    // Starts at the outer end of the left flare, which curves inward by t to the left side.
    path.moveTo(left, top);
    path.quadTo(left + t, top, left + t, top + t);
    path.lineTo(left + t, bottom - b);
    path.quadTo(left + t, bottom, left + t + b, bottom);
    path.lineTo(right - t - b, bottom);
    path.quadTo(right - t, bottom, right - t, bottom - b);
    path.lineTo(right - t, top + t);
    path.quadTo(right - t, top, right, top);
    return path;
}
