#pragma once

#include "notch/NotchShape.h"
#include "shared/NotchTheme.h"

#include <QColor>
#include <QImage>

// The shadow under the island's background. Drawn from a pre-blurred image of
// the outline: the software scene graph has no shader effects.
struct NotchShadow {
    QColor color = Qt::transparent;
    double radius = 0;
    double offsetY = 0; // downwards

    static NotchShadow forIsland(NotchTheme theme, bool isExpanded);

    bool isVisible() const { return color.alpha() > 0 && radius > 0; }
    // How far the blur reaches beyond the outline on every side.
    double margin() const { return 2 * radius; }
    // The blurred outline, coloured, covering the outline's frame grown by
    // margin() on every side (its device-independent size). Rendered at a quarter of the resolution: the blur
    // hides it, and it stays cheap enough to redo on every frame of a morph.
    QImage render(const NotchShape &shape) const;

    friend bool operator==(const NotchShadow &, const NotchShadow &) = default;
};
