/*
 * Exposes the name and colours of one NotchTheme to views. The theme can be set directly, set from
 * its stored text or followed from an AppSettings object. Each getter recomputes its value from
 * NotchThemes for the current theme. Colour lists become QVariant lists for QML, and the accent
 * start, middle and end come from linear interpolation along the accent colours.
 */
#include "shared/ThemePalette.h"

#include <algorithm>
#include <cmath>

namespace {
QVariantList toVariants(const QList<QColor> &colors)
{
    QVariantList list;
    for (const auto &c : colors)
        list << QVariant::fromValue(c);
    return list;
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
}

ThemePalette::ThemePalette(QObject *parent) : QObject(parent) { }

void ThemePalette::setTheme(NotchTheme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    Q_EMIT themeChanged();
}

QString ThemePalette::themeText() const
{
    return storedText(m_theme);
}

void ThemePalette::setThemeText(const QString &text)
{
    // Unknown text falls back to aurora rather than leaving the theme as it was.
    setTheme(fromStoredText<NotchTheme>(text).value_or(NotchTheme::aurora));
}

void ThemePalette::setSettings(AppSettings *settings)
{
    if (settings == m_settings)
        return;
    // Removes every connection from the old settings object to this palette before following the
    // new one.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings) {
        connect(m_settings, &AppSettings::themeChanged, this, &ThemePalette::followSettings);
        // Reads the theme once at once, since the connection only catches later changes.
        followSettings();
    }
    Q_EMIT settingsChanged();
}

void ThemePalette::followSettings()
{
    // Reached only from setSettings and the themeChanged connection, both of which exist only
    // while m_settings is set.
    setTheme(m_settings->theme());
}

QString ThemePalette::displayName() const
{
    return NotchThemes::displayName(m_theme);
}

QVariantList ThemePalette::accentColors() const
{
    return toVariants(NotchThemes::accentColors(m_theme));
}

QColor ThemePalette::firstAccent() const
{
    // first() needs the theme to have at least one accent colour.
    return NotchThemes::accentColors(m_theme).first();
}

QColor ThemePalette::accentStart() const
{
    return sample(NotchThemes::accentColors(m_theme), 0);
}

QColor ThemePalette::accentMiddle() const
{
    return sample(NotchThemes::accentColors(m_theme), 0.5);
}

QColor ThemePalette::accentEnd() const
{
    return sample(NotchThemes::accentColors(m_theme), 1);
}

QVariantList ThemePalette::gradientColors() const
{
    return toVariants(NotchThemes::gradient(m_theme).colors);
}

QVariantList ThemePalette::backgroundTintColors() const
{
    return toVariants(NotchThemes::backgroundTint(m_theme).colors);
}

QVariantList ThemePalette::borderGradientColors() const
{
    return toVariants(NotchThemes::borderGradient(m_theme).colors);
}

QColor ThemePalette::themedFill() const
{
    return NotchThemes::themedFill(m_theme);
}

QColor ThemePalette::primaryText() const
{
    return NotchThemes::primaryText();
}

QColor ThemePalette::secondaryText() const
{
    return NotchThemes::secondaryText();
}

QColor ThemePalette::tertiaryText() const
{
    return NotchThemes::tertiaryText();
}

QColor ThemePalette::sample(const QList<QColor> &colors, double position)
{
    // With no colours, value(0) gives a default QColor; with one colour, that colour is returned
    // at every position.
    if (colors.size() < 2)
        return colors.value(0);
    const double scaled = std::clamp(position, 0.0, 1.0) * double(colors.size() - 1);
    // The index is capped at size - 2, so position 1 uses the last pair with t = 1. For example,
    // three colours at 0.75 give scaled 1.5, index 1 and t 0.5, halfway between the second and
    // third colours.
    const auto index = std::min(qsizetype(std::floor(scaled)), colors.size() - 2);
    const double t = scaled - double(index);
    const QColor a = colors[index];
    const QColor b = colors[index + 1];
    // Each channel, alpha included, is mixed separately in floating point.
    return QColor::fromRgbF(float(mix(a.redF(), b.redF(), t)), float(mix(a.greenF(), b.greenF(), t)),
        float(mix(a.blueF(), b.blueF(), t)), float(mix(a.alphaF(), b.alphaF(), t)));
}
