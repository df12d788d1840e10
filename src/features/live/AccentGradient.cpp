/*
 * No colours give white, one gives that colour solid, and more are spread at even stops from left
 * to right: three sit at 0, 0.5 and 1.
 */
#include "features/live/AccentGradient.h"

#include <QColor>
#include <QLinearGradient>

QBrush accentGradient(const QVariantList &colors, const QRectF &bounds)
{
    if (colors.size() < 2)
        return colors.isEmpty() ? QColor(Qt::white) : colors.first().value<QColor>();
    QLinearGradient gradient(bounds.topLeft(), bounds.topRight());
    const double step = 1.0 / double(colors.size() - 1);
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) * step, colors[i].value<QColor>());
    return gradient;
}
