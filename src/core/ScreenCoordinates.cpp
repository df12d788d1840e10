#include "core/ScreenCoordinates.h"

// QRect::bottom() is one pixel short of the edge, so the primary's geometry is
// taken as a QRectF whose y + height is the true bottom edge.
ScreenCoordinates::ScreenCoordinates(const QRectF &primaryGeometry)
    : m_left(primaryGeometry.x()), m_bottom(primaryGeometry.y() + primaryGeometry.height())
{
}

Point ScreenCoordinates::toSpec(const QPointF &point) const
{
    return {point.x() - m_left, m_bottom - point.y()};
}

Rect ScreenCoordinates::toSpec(const QRectF &rect) const
{
    return {rect.x() - m_left, m_bottom - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QPointF ScreenCoordinates::toQt(const Point &point) const
{
    return {point.x + m_left, m_bottom - point.y};
}

QRectF ScreenCoordinates::toQt(const Rect &rect) const
{
    return {rect.x + m_left, m_bottom - rect.maxY(), rect.width, rect.height};
}
