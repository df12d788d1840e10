#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

// A linear gradient in unit coordinates of the shape it fills: (0, 0) is the
// top-leading corner, (1, 1) the bottom-trailing one. Stops are evenly spaced.
struct ThemeGradient {
    QList<QColor> colors;
    QPointF start;
    QPointF end;

    friend bool operator==(const ThemeGradient &, const ThemeGradient &) = default;
};
