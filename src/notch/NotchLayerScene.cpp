#include "notch/NotchLayerScene.h"

#include <QPainter>

QRectF NotchLayerScene::bounds() const
{
    QRectF area = frame.adjusted(-1, -1, 1, 1);
    if (!shadow.isNull())
        area |= shadow.bounds(frame);
    return area;
}

void NotchLayerScene::paint(QPainter &painter) const
{
    painter.save();
    shadow.draw(painter, frame);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal opacity = painter.opacity();
    for (const Layer &layer : layers) {
        painter.setOpacity(opacity * layer.opacity);
        if (layer.strokeWidth > 0)
            painter.strokePath(outline, QPen(layer.brush, layer.strokeWidth));
        else
            painter.fillPath(outline, layer.brush);
    }
    painter.restore();
}
