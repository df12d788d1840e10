/*
 * Gives each theme a stored key and a label, and derives its colours from one table of accent
 * colours. Gradients, tint, border and fill take those accents at fixed opacities and directions,
 * while classic and liquid glass get a swatch and a fill of their own. The three text colours are
 * white at falling opacities, whatever the theme.
 */
#include "shared/NotchTheme.h"

namespace {
constexpr EnumCase<NotchTheme> notchThemeCases[] = {
    {NotchTheme::classic, "classic", QT_TRANSLATE_NOOP("Labels", "Classic")},
    {NotchTheme::aurora, "aurora", QT_TRANSLATE_NOOP("Labels", "Aurora")},
    {NotchTheme::sunset, "sunset", QT_TRANSLATE_NOOP("Labels", "Sunset")},
    {NotchTheme::ocean, "ocean", QT_TRANSLATE_NOOP("Labels", "Ocean")},
    {NotchTheme::candy, "candy", QT_TRANSLATE_NOOP("Labels", "Candy")},
    {NotchTheme::lime, "lime", QT_TRANSLATE_NOOP("Labels", "Lime")},
    {NotchTheme::liquidGlass, "liquidGlass", QT_TRANSLATE_NOOP("Labels", "Liquid Glass")},
};

// Gradient ends in unit coordinates: top-left to bottom-right for the diagonal gradients, and
// middle-left to middle-right for the horizontal ones.
const QPointF topLeading(0, 0);
const QPointF bottomTrailing(1, 1);
const QPointF leading(0, 0.5);
const QPointF trailing(1, 0.5);

QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Sets each alpha rather than scaling it, so every colour ends at exactly the given opacity.
QList<QColor> withOpacity(QList<QColor> colors, double opacity)
{
    for (auto &c : colors)
        c.setAlphaF(float(opacity));
    return colors;
}
}

template <> std::span<const EnumCase<NotchTheme>> casesOf<NotchTheme>()
{
    return notchThemeCases;
}

namespace NotchThemes {

QString displayName(NotchTheme theme)
{
    return labelOf(theme);
}

QList<QColor> accentColors(NotchTheme theme)
{
    switch (theme) {
    case NotchTheme::classic:
        return {rgb(1, 1, 1), rgb(0.72, 0.72, 0.72)};
    case NotchTheme::aurora:
        return {rgb(0.25, 0.95, 0.70), rgb(0.35, 0.55, 1.00), rgb(0.75, 0.40, 1.00)};
    case NotchTheme::sunset:
        return {rgb(1.00, 0.65, 0.25), rgb(1.00, 0.35, 0.45), rgb(0.85, 0.30, 0.75)};
    case NotchTheme::ocean:
        return {rgb(0.30, 0.88, 1.00), rgb(0.20, 0.50, 1.00)};
    case NotchTheme::candy:
        return {rgb(1.00, 0.45, 0.80), rgb(0.65, 0.50, 1.00)};
    case NotchTheme::lime:
        return {rgb(0.78, 1.00, 0.35), rgb(0.25, 0.85, 0.55)};
    case NotchTheme::liquidGlass:
        return {rgb(1, 1, 1), rgb(0.74, 0.87, 1.00)};
    }
    // A value outside the enum gets the classic accents, which keeps the list non-empty.
    return {rgb(1, 1, 1), rgb(0.72, 0.72, 0.72)};
}

ThemeGradient gradient(NotchTheme theme)
{
    switch (theme) {
    case NotchTheme::classic:
        // Classic and liquid glass have their own swatch colours; every other theme's swatch is
        // its accents, top-left to bottom-right.
        return {{rgb(0.85, 0.85, 0.85), rgb(0.25, 0.25, 0.25)}, topLeading, bottomTrailing};
    case NotchTheme::liquidGlass:
        return {{rgb(0.92, 0.96, 1.00), rgb(0.58, 0.72, 0.95)}, topLeading, bottomTrailing};
    default:
        return {accentColors(theme), topLeading, bottomTrailing};
    }
}

ThemeGradient backgroundTint(NotchTheme theme)
{
    // Classic tints at 0.1 and every other theme at 0.3, across all its accent colours.
    const double opacity = theme == NotchTheme::classic ? 0.1 : 0.3;
    return {withOpacity(accentColors(theme), opacity), topLeading, bottomTrailing};
}

ThemeGradient borderGradient(NotchTheme theme)
{
    // The border runs horizontally, at 0.18 for classic and 0.45 for the rest.
    const double opacity = theme == NotchTheme::classic ? 0.18 : 0.45;
    return {withOpacity(accentColors(theme), opacity), leading, trailing};
}

QColor themedFill(NotchTheme theme)
{
    switch (theme) {
    case NotchTheme::classic:
        return rgb(1, 1, 1, 0.08);
    case NotchTheme::liquidGlass:
        return rgb(1, 1, 1, 0.10);
    default:
        // Any other theme fills with its main accent at 0.14: ocean gives (0.30, 0.88, 1.00,
        // 0.14).
        return withOpacity({accentColors(theme).first()}, 0.14).first();
    }
}

ThemeGradient accentGradient(NotchTheme theme)
{
    return {accentColors(theme), leading, trailing};
}

QColor primaryText()
{
    return rgb(1, 1, 1);
}

// Secondary text is white at 0.6, and tertiary text below it is white at 0.4.
QColor secondaryText()
{
    return rgb(1, 1, 1, 0.6);
}

QColor tertiaryText()
{
    return rgb(1, 1, 1, 0.4);
}

}
