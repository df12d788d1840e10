/*
 * A render node that keeps the latest painter, frame and rect given by show. On render it paints
 * them with the software renderer's own painter, using the node's clip, transform and inherited
 * opacity.
 */
#include "features/home/WeatherSkyNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

WeatherSkyNode::WeatherSkyNode(QQuickWindow &window) : m_window(window) { }

void WeatherSkyNode::show(std::shared_ptr<WeatherSkyPainter> painter, SkyFrame frame, const QRectF &rect)
{
    m_painter = std::move(painter);
    m_frame = std::move(frame);
    m_rect = rect;
    markDirty(QSGNode::DirtyMaterial);
}

void WeatherSkyNode::render(const RenderState *state)
{
    QSGRendererInterface *renderer = m_window.rendererInterface();
    auto *painter
        = static_cast<QPainter *>(renderer->getResource(&m_window, QSGRendererInterface::PainterResource));
    // With no baked painter, or no painter from the renderer, the node draws nothing.
    if (!m_painter || !painter)
        return;
    // The clip goes first: it is given in the device's coordinates.
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::IntersectClip);
    // The node's matrix places the sky in item coordinates within the window.
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    m_painter->paint(*painter, m_frame);
}
