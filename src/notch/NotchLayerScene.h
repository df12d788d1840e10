#pragma once

#include "notch/NotchShadowNinePatch.h"

#include <QBrush>
#include <QList>
#include <QPainterPath>

class QPainter;

// One frame of the island's background, ready to paint in its item's
// coordinates: the shadow, then each shown layer filling or stroking the
// outline. A plain value: the item makes it, the scene graph paints it.
struct NotchLayerScene {
    struct Layer {
        QBrush brush;
        double strokeWidth = 0; // 0 fills the outline
        double opacity = 1;
    };

    QPainterPath outline;
    QPainterPath edge; // the outline less its top edge, for strokes
    QRectF frame; // the outline's frame
    NotchShadowNinePatch shadow; // null without a shadow
    QList<Layer> layers;

    bool isEmpty() const { return layers.isEmpty() && shadow.isNull(); }
    // What painting may touch: the outline with its stroke, and the shadow.
    QRectF bounds() const;
    void paint(QPainter &painter) const;
};
