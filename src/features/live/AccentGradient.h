#pragma once

#include <QBrush>
#include <QRectF>
#include <QVariantList>

// The accent gradient over the theme's colours, leading to trailing edge of bounds.
QBrush accentGradient(const QVariantList &colors, const QRectF &bounds);
