#pragma once

#include "core/Rect.h"

#include <QPointF>
#include <QRectF>

// Converts between global screen coordinates (origin at the bottom-left of the
// primary screen, y up) and Qt's desktop coordinates (origin at the top-left of
// the virtual desktop, y down), given the primary screen's Qt geometry.
class ScreenCoordinates {
public:
    explicit ScreenCoordinates(const QRectF &primaryGeometry);

    Point toSpec(const QPointF &point) const;
    Rect toSpec(const QRectF &rect) const;
    QPointF toQt(const Point &point) const;
    QRectF toQt(const Rect &rect) const;

private:
    double m_left;
    double m_bottom;
};
