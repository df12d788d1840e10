#pragma once

#include "notch/NotchLayerScene.h"

#include <QSGRenderNode>

class QQuickWindow;

// Paints the island's background straight into the window with the software
// scene graph's painter: no image per layer, and only the window's dirty
// area is painted.
class NotchLayerNode final : public QSGRenderNode {
public:
    explicit NotchLayerNode(QQuickWindow &window) : m_window(window) { }

    void setScene(NotchLayerScene scene);

    void render(const RenderState *state) override;
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_scene.bounds(); }

private:
    QQuickWindow &m_window;
    NotchLayerScene m_scene;
};
