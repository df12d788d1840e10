#include "notch/NotchShadowItem.h"

#include <QPainter>

NotchShadowItem::NotchShadowItem(QQuickItem *parent) : NotchShapeItem(parent) { }

void NotchShadowItem::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    update();
    Q_EMIT isExpandedChanged();
}

void NotchShadowItem::paint(QPainter *painter)
{
    const NotchShadow shadow = NotchShadow::forIsland(theme(), m_expanded);
    if (!shadow.isVisible())
        return;
    if (m_cachedImage.isNull() || shadow != m_cachedShadow || shape() != m_cachedShape) {
        m_cachedImage = shadow.render(shape());
        m_cachedShadow = shadow;
        m_cachedShape = shape();
    }
    const double margin = shadow.margin();
    const QPointF topLeft = shapeFrame().topLeft() + QPointF(-margin, shadow.offsetY - margin);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(topLeft, m_cachedImage.deviceIndependentSize()), m_cachedImage);
    // Nothing of the shadow under the outline itself: the glass island stays
    // as translucent as its fill, as a shadow cast by its own pixels would be.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter->fillPath(shape().path(boundingRect()), Qt::black);
}
