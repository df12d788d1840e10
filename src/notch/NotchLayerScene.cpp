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
    painter.setRenderHint(QPainter::Antialiasing);
    // The masked paints are smooth gradients of 128 texels a side: sampled
    // nearest they look the same, at about half the cost of bilinear.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal opacity = painter.opacity();
    for (const Layer &layer : layers) {
        painter.setOpacity(opacity * layer.opacity);
        if (layer.strokeWidth > 0)
            painter.strokePath(edge, QPen(layer.brush, layer.strokeWidth));
        else
            painter.fillPath(outline, layer.brush);
    }
    painter.restore();
}
