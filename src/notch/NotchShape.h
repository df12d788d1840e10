#pragma once

#include <QPainterPath>
#include <QRectF>

// The island's outline: flaring top corners where it meets the screen's top
// edge, rounded bottom corners. Width is measured along the top edge.
struct NotchShape {
    double width = 0;
    double height = 0;
    double topCornerRadius = 0;
    double bottomCornerRadius = 0;

    // The outline's size and radii as drawn: negative or NaN values count as 0
    // and each radius is cut to what the size allows.
    struct Clamped {
        double width = 0;
        double height = 0;
        double top = 0;
        double bottom = 0;
        friend bool operator==(const Clamped &, const Clamped &) = default;
    };
    Clamped clamped() const;

    // The outline placed by its own size at the top centre of r.
    QPainterPath path(const QRectF &r) const;
    // The outline without its top edge, which lies along the screen's top
    // edge: what a border strokes.
    QPainterPath edge(const QRectF &r) const;

    friend bool operator==(const NotchShape &, const NotchShape &) = default;
};
