#pragma once

#include "features/home/WeatherSkyPainter.h"

#include <QSGRenderNode>
#include <memory>

class QQuickWindow;

// The sky on the software scene graph, painted straight into the window's
// backing store with the renderer's own painter: one pass over the screen
// per frame, with no image of the item's own to fill and then copy.
class WeatherSkyNode : public QSGRenderNode {
public:
    explicit WeatherSkyNode(QQuickWindow &window);

    // Shows `frame` of `painter` over `rect`; nothing without a painter.
    void show(std::shared_ptr<WeatherSkyPainter> painter, SkyFrame frame, const QRectF &rect);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_rect; }

private:
    QQuickWindow &m_window;
    std::shared_ptr<WeatherSkyPainter> m_painter;
    SkyFrame m_frame;
    QRectF m_rect;
};
