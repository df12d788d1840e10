#pragma once

#include "notch/NotchShadow.h"

#include <QImage>
#include <QMarginsF>

class QPainter;

// The island's shadow as a nine-patch, made once for a shadow and a pair of
// corner radii: the blurred outline with the outline itself cut out (the
// island covers it, and the glass must not darken). The corners keep the
// flares, the rounded corners and the blur around them; the edges between them
// are the same all along, so they stretch to any size of the outline and one
// image serves the whole morph. The middle lies inside the cut: never drawn.
class NotchShadowNinePatch {
public:
    NotchShadowNinePatch() = default;
    // For outlines whose frame lies at `phase` within a device pixel, as
    // phaseOf() tells: drawn on whole pixels, the shadow then falls exactly.
    NotchShadowNinePatch(
        const NotchShadow &shadow, double topRadius, double bottomRadius, qreal pixelRatio, QPointF phase);

    bool isNull() const { return m_image.isNull(); }
    const NotchShadow &shadow() const { return m_shadow; }
    double topRadius() const { return m_topRadius; }
    double bottomRadius() const { return m_bottomRadius; }
    qreal pixelRatio() const { return m_image.devicePixelRatio(); }
    QPointF phase() const { return m_phase; }
    static QPointF phaseOf(const NotchShadow &shadow, const QRectF &outlineFrame, qreal pixelRatio);

    // Where the shadow of an outline with this frame falls.
    QRectF bounds(const QRectF &outlineFrame) const;
    void draw(QPainter &painter, const QRectF &outlineFrame) const;

private:
    NotchShadow m_shadow;
    double m_topRadius = 0;
    double m_bottomRadius = 0;
    QPointF m_phase;
    QImage m_image; // the shadow of the smallest outline with whole edges
    QMarginsF m_slices; // the corners' extent in the image, in points
};
