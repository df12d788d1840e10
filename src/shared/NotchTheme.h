#pragma once

#include "shared/StoredEnum.h"
#include "shared/ThemeGradient.h"

enum class NotchTheme { classic, aurora, sunset, ocean, candy, lime, liquidGlass };

template <> std::span<const EnumCase<NotchTheme>> casesOf<NotchTheme>();

namespace NotchThemes {
QString displayName(NotchTheme theme);
// Never empty; the first colour is the theme's main accent.
QList<QColor> accentColors(NotchTheme theme);
// The swatch of the theme pickers.
ThemeGradient gradient(NotchTheme theme);
ThemeGradient backgroundTint(NotchTheme theme);
ThemeGradient borderGradient(NotchTheme theme);
// Fill of cards, chips, tiles and round buttons.
QColor themedFill(NotchTheme theme);
// Leading-to-trailing gradient over the accent colours, used by many views.
ThemeGradient accentGradient(NotchTheme theme);

QColor primaryText();
QColor secondaryText();
QColor tertiaryText();
}
