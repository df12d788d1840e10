#include "notch/NotchLayerStyle.h"

namespace {

const QPointF top(0.5, 0);
const QPointF bottom(0.5, 1);

ThemeGradient solid(const QColor &color)
{
    return {{color, color}, top, bottom};
}

NotchLayerStyle fadingInFromTheTop(ThemeGradient paint, double strokeWidth)
{
    return {std::move(paint), strokeWidth, top, {0.5, 0.5}, 0, 1};
}

// X11 has no blur of what lies behind a window: a dark, cool, translucent fill
// keeps white text readable over light and dark desktops alike.
ThemeGradient glassFill()
{
    return {{QColor::fromRgbF(0.16f, 0.18f, 0.24f, 0.62f), QColor::fromRgbF(0.10f, 0.12f, 0.18f, 0.70f)},
        {0, 0}, {1, 1}};
}

ThemeGradient glassEdge()
{
    return {
        {Qt::transparent, QColor::fromRgbF(1, 1, 1, 0.18f), QColor::fromRgbF(1, 1, 1, 0.45f)}, top, bottom};
}

}

NotchLayerStyle NotchLayerStyle::forLayer(Layer layer, NotchTheme theme)
{
    switch (layer) {
    case Layer::black:
        return {solid(Qt::black)};
    case Layer::tint:
        return fadingInFromTheTop(NotchThemes::backgroundTint(theme), 0);
    case Layer::border:
        return fadingInFromTheTop(NotchThemes::borderGradient(theme), 1);
    case Layer::glass:
        return {glassFill()};
    case Layer::glassTopBand:
        return {solid(Qt::black), 0, top, {0.5, 0.26}, 1, 0};
    case Layer::glassBorder:
        return {glassEdge(), 1};
    }
    return {solid(Qt::black)};
}
