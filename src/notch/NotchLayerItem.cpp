/*
 * Paints one background layer of the island. The style for its role and the current theme decides
 * between fill and stroke and gives the gradient. A masked style is painted offscreen, faded by a
 * gradient mask and then drawn. Gradient points are unit coordinates placed within the shape's
 * frame.
 */
#include "notch/NotchLayerItem.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

QPointF inFrame(const QRectF &frame, const QPointF &unit)
{
    // Maps a unit point into the frame: (0.5, 1) in a frame at (10, 20) sized 200 by 40 gives
    // (110, 60).
    return {frame.x() + unit.x() * frame.width(), frame.y() + unit.y() * frame.height()};
}

QLinearGradient linear(const QRectF &frame, const QPointF &start, const QPointF &end)
{
    return QLinearGradient(inFrame(frame, start), inFrame(frame, end));
}

}

NotchLayerItem::NotchLayerItem(QQuickItem *parent) : NotchShapeItem(parent) { }

void NotchLayerItem::setRole(Layer role)
{
    if (role == m_role)
        return;
    m_role = role;
    update();
    Q_EMIT roleChanged();
}

QBrush NotchLayerItem::brush(const ThemeGradient &gradient) const
{
    QLinearGradient linearGradient = linear(shapeFrame(), gradient.start, gradient.end);
    const qsizetype last = gradient.colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        linearGradient.setColorAt(last > 0 ? double(i) / double(last) : 0, gradient.colors[i]);
    return linearGradient;
}

void NotchLayerItem::paintLayer(QPainter *painter, const NotchLayerStyle &style) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = shape().path(boundingRect());
    if (style.strokeWidth > 0)
        painter->strokePath(path, QPen(brush(style.paint), style.strokeWidth));
    else
        painter->fillPath(path, brush(style.paint));
}

// A masked layer is drawn into its own image first, so that the mask fades
// only this layer and not what lies below it.
void NotchLayerItem::paint(QPainter *painter)
{
    const NotchLayerStyle style = NotchLayerStyle::forLayer(NotchLayerStyle::Layer(m_role), theme());
    if (!style.isMasked()) {
        paintLayer(painter, style);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The image is sized in device pixels so the layer stays sharp: a 200 by 40 item at ratio 2
    // gives a 400 by 80 image.
    QImage layer((boundingRect().size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    paintLayer(&layerPainter, style);

    QLinearGradient mask = linear(shapeFrame(), style.maskStart, style.maskEnd);
    mask.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(style.maskStartOpacity)));
    mask.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(style.maskEndOpacity)));
    // DestinationIn keeps the layer's pixels scaled by the mask's alpha; the mask's black color
    // itself is never drawn.
    layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    layerPainter.fillRect(boundingRect(), mask);
    layerPainter.end();
    painter->drawImage(boundingRect(), layer);
}
