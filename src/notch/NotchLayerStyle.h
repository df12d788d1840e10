#pragma once

#include "shared/NotchTheme.h"
#include "shared/ThemeGradient.h"

#include <QBrush>
#include <QImage>

// How one layer of the island's background paints the outline: a fill or a
// stroke with a gradient, optionally faded by a vertical opacity mask. Points
// are unit coordinates of the outline's frame.
struct NotchLayerStyle {
    enum class Layer {
        black, // solid black fill
        tint, // the theme's background tint, absent along the top edge
        border, // the theme's border, absent along the top edge
        glass, // stand-in for the backdrop blur: a translucent tinted fill
        glassTopBand, // black at the camera housing, fading out over the top quarter
        glassBorder, // the glass island's white edge, brighter towards the bottom
    };

    ThemeGradient paint;
    double strokeWidth = 0; // 0 fills the outline
    QPointF maskStart {0.5, 0};
    QPointF maskEnd {0.5, 1};
    double maskStartOpacity = 1;
    double maskEndOpacity = 1;

    bool isMasked() const { return maskStartOpacity < 1 || maskEndOpacity < 1; }
    bool isSolid() const;
    // Whether brush() needs maskedPaint(): a gradient faded by its mask.
    bool needsMaskedPaint() const { return isMasked() && !isSolid(); }

    // A masked gradient as a small image: along x the paint's gradient, along
    // y the frame's height with the mask applied, each with a margin (a stroke
    // reaches beyond the frame). Made once per theme, it fills every frame of a
    // morphing outline through brush(). Masks run down the frame; a masked
    // gradient runs across it.
    QImage maskedPaint() const;
    // The brush for the outline's frame: the paint's gradient, a solid paint
    // fading along the mask, or maskedPaint() mapped onto the frame.
    QBrush brush(const QRectF &frame, const QImage &maskedPaint = {}) const;

    static NotchLayerStyle forLayer(Layer layer, NotchTheme theme);
};
