/*
 * Presents BatteryService's state to the island header. Properties read the service each time, and
 * the single changed signal is forwarded from its three signals and from the theme change, since
 * the gradient colours depend on the theme. The static symbolName and glyphPaint hold the rules;
 * the instance versions feed them the service's current values.
 */
#include "features/live/BatteryViewModel.h"

#include "features/live/BatteryService.h"
#include "shared/AppSettings.h"
#include "shared/NotchTheme.h"

namespace {
// The system's red on a dark background.
const QColor red = QColor::fromRgb(255, 69, 58);

}

BatteryViewModel::BatteryViewModel(BatteryService &service, AppSettings &settings, QObject *parent)
    : QObject(parent), m_service(service), m_settings(settings)
{
    connect(&service, &BatteryService::levelChanged, this, &BatteryViewModel::changed);
    connect(&service, &BatteryService::isChargingChanged, this, &BatteryViewModel::changed);
    connect(&service, &BatteryService::isPluggedInChanged, this, &BatteryViewModel::changed);
    connect(&settings, &AppSettings::themeChanged, this, &BatteryViewModel::changed);
}

QString BatteryViewModel::symbolName(std::optional<int> level, bool isCharging, bool isPluggedIn)
{
    // Charging or plugged in always shows the bolt; otherwise the level picks the nearest quarter,
    // so 12 gives 0, 13 gives 25 and 88 gives 100, and an unknown level counts as 0.
    if (isCharging || isPluggedIn)
        return QStringLiteral("battery.100percent.bolt");
    const int value = level.value_or(0);
    if (value < 13)
        return QStringLiteral("battery.0percent");
    if (value < 38)
        return QStringLiteral("battery.25percent");
    if (value < 63)
        return QStringLiteral("battery.50percent");
    if (value < 88)
        return QStringLiteral("battery.75percent");
    return QStringLiteral("battery.100percent");
}

BatteryViewModel::GlyphPaint BatteryViewModel::glyphPaint(int level, bool isCharging, bool isPluggedIn)
{
    // Low level wins over charging on battery alone: 15 unplugged is red even while charging, 15
    // plugged in is the gradient, 50 unplugged and not charging is secondary.
    if (level <= 20 && !isPluggedIn)
        return GlyphPaint::Red;
    if (!isCharging && !isPluggedIn)
        return GlyphPaint::Secondary;
    return GlyphPaint::AccentGradient;
}

bool BatteryViewModel::hasLevel() const
{
    return m_service.level().has_value();
}

QString BatteryViewModel::levelText() const
{
    return hasLevel() ? QString::number(*m_service.level()) + QLatin1Char('%') : QString();
}

QString BatteryViewModel::symbolName() const
{
    return symbolName(m_service.level(), m_service.isCharging(), m_service.isPluggedIn());
}

BatteryViewModel::GlyphPaint BatteryViewModel::glyphPaint() const
{
    // An unknown level is taken as 0 here, so the paint is red when unplugged, though hasLevel is
    // false then.
    return glyphPaint(m_service.level().value_or(0), m_service.isCharging(), m_service.isPluggedIn());
}

QVariantList BatteryViewModel::glyphColors() const
{
    switch (glyphPaint()) {
    case GlyphPaint::Red:
        return {red};
    case GlyphPaint::Secondary:
        return {NotchThemes::secondaryText()};
    case GlyphPaint::AccentGradient:
        break;
    }
    QVariantList colors;
    // One entry per accent colour of the current theme; accentGradient turns a single entry into a
    // solid colour.
    for (const QColor &color : NotchThemes::accentColors(m_settings.theme()))
        colors << color;
    return colors;
}

QString BatteryViewModel::accessibilityLabel() const
{
    if (!hasLevel())
        return {};
    // A level of 42 while charging reads "Battery 42%, charging".
    const QString label = tr("Battery %1%").arg(*m_service.level());
    return m_service.isCharging() ? label + tr(", charging") : label;
}
