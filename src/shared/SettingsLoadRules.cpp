/*
 * Reads each kind of setting out of the defaults store and turns missing or ill-typed values into
 * a fallback or an empty result instead of an error. StoredSetting rows call one of these per type
 * when they load.
 */
#include "shared/SettingsLoadRules.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {
// Numbers, booleans and numeric text read as numbers; anything else as 0.
double asDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        return ok ? parsed : 0;
    }
    return 0;
}
}

SettingsLoadRules::SettingsLoadRules(const DefaultsStorePort &defaults) : m_defaults(defaults) { }

double SettingsLoadRules::number(const QString &key, double fallback, double lower, double upper) const
{
    const auto stored = m_defaults.value(key);
    if (!stored)
        return fallback;
    const double value = asDouble(*stored);
    // "nan" and "inf" parse as text; they would slip through both bounds.
    if (!std::isfinite(value))
        return lower;
    // Clamps into [lower, upper]. With bounds 560..820, a stored 900 loads as 820 and the text
    // "600" as 600, while "abc" reads as 0 and so loads as 560.
    return std::min(std::max(value, lower), upper);
}

bool SettingsLoadRules::flag(const QString &key, bool fallback) const
{
    const auto stored = m_defaults.value(key);
    if (!stored)
        return fallback;
    if (stored->isBool())
        return stored->toBool();
    // Only the numbers 0 and 1 count as switches; 2 or the text "true" give the fallback.
    if (stored->isDouble() && (stored->toDouble() == 0 || stored->toDouble() == 1))
        return stored->toDouble() == 1;
    return fallback;
}

QStringList SettingsLoadRules::textList(const QString &key) const
{
    const auto stored = m_defaults.value(key);
    if (!stored || !stored->isArray())
        return {};
    QStringList list;
    for (const auto &element : stored->toArray()) {
        // One non-text element discards the whole list rather than keeping the readable part.
        if (!element.isString())
            return {};
        list << element.toString();
    }
    return list;
}

std::optional<QString> SettingsLoadRules::text(const QString &key) const
{
    const auto stored = m_defaults.value(key);
    if (!stored || !stored->isString())
        return std::nullopt;
    return stored->toString();
}

std::optional<double> SettingsLoadRules::optionalNumber(const QString &key) const
{
    const auto stored = m_defaults.value(key);
    // Unlike number(), numeric text is refused here and no bounds apply.
    if (!stored || !stored->isDouble())
        return std::nullopt;
    return stored->toDouble();
}
