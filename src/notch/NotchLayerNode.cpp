/*
 * Renders the layer scene with the scene graph's QPainter, inside the node's clip and transform
 * and at its inherited opacity.
 */
#include "notch/NotchLayerNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

void NotchLayerNode::setScene(NotchLayerScene scene)
{
    m_scene = std::move(scene);
    markDirty(QSGNode::DirtyMaterial);
}

// The clip region is in window coordinates: set before the item's transform.
void NotchLayerNode::render(const RenderState *state)
{
    auto *painter = static_cast<QPainter *>(
        m_window.rendererInterface()->getResource(&m_window, QSGRendererInterface::PainterResource));
    // Backends without a painter resource return null here, and the node then draws nothing.
    if (!painter)
        return;
    painter->save();
    if (const QRegion *clip = state->clipRegion(); clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    painter->setTransform(matrix()->toTransform());
    painter->setOpacity(inheritedOpacity());
    m_scene.paint(*painter);
    painter->restore();
}
