/*
 * Implements the settings object over the rows generated from the settings table. The constructor
 * loads every row from the defaults store. Each generated setter writes the stored form at once
 * and signals only when the in-memory value changes. The name-based methods let the QML form look
 * rows up, reset them or set typed numbers. It also derives the expanded content height from the
 * island height and two switches, and recomputes it whenever one of them changes.
 */
#include "shared/AppSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double noBound = std::numeric_limits<double>::quiet_NaN();

// Typed numbers become whole points; a NaN cannot be placed and takes the lower bound.
double wholePointsWithin(double value, SettingBounds bounds)
{
    if (std::isnan(value))
        return bounds.lower;
    // E.g. with bounds 100–300: 150.5 gives 151, 99.4 gives 100, 412 gives 300.
    return std::clamp(std::round(value), bounds.lower, bounds.upper);
}
}

AppSettings::AppSettings(DefaultsStorePort &defaults, bool screensReportNotches, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    // Set before the rows load, so loading already sees this fallback.
    if (!screensReportNotches)
        m_displayMode.setFallback(NotchDisplayMode::mainScreen);
    const SettingsLoadRules rules(m_defaults);
    for (StoredSettingRow *setting : std::as_const(m_table))
        setting->load(rules);
    // Seeded without a signal, so updateExpandedContentHeight compares against the loaded values.
    m_expandedContentHeight = expandedContentHeight();
    connect(this, &AppSettings::islandHeightChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsSearchBarChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsAppShortcutsChanged, this, &AppSettings::updateExpandedContentHeight);
}

template <class T>
void AppSettings::assign(StoredSetting<T> &setting, const T &value, void (AppSettings::*changed)())
{
    // An undefined stored form removes the key instead of writing it. The store is written even
    // when the value is unchanged, and only setting.set's report of a change emits the signal.
    const QJsonValue stored = StoredSetting<T>::storedForm(value);
    if (stored.isUndefined())
        m_defaults.remove(setting.key());
    else
        m_defaults.set(setting.key(), stored);
    if (setting.set(value))
        Q_EMIT(this->*changed)();
}

#define VANTO_SETTING_SETTER(Type, name, Name, ...)                                                          \
    void AppSettings::set##Name(SettingParameter<Type> value)                                                \
    {                                                                                                        \
        assign(m_##name, value, &AppSettings::name##Changed);                                                \
    }
// Defines one set<Name> per table row, each routed through assign with that row's change signal.
VANTO_SETTINGS(VANTO_SETTING_SETTER, VANTO_SETTING_SETTER)
#undef VANTO_SETTING_SETTER

template <class Visit> void AppSettings::visitSetting(const QString &name, Visit visit)
{
#define VANTO_SETTING_VISIT(Type, property, Name, ...)                                                       \
    if (name == QLatin1String(#property))                                                                    \
        return visit(m_##property, &AppSettings::set##Name);
    VANTO_SETTINGS(VANTO_SETTING_VISIT, VANTO_SETTING_VISIT)
#undef VANTO_SETTING_VISIT
}

QList<const StoredSettingRow *> AppSettings::storedSettings() const
{
    return {m_table.cbegin(), m_table.cend()};
}

const StoredSettingRow *AppSettings::rowNamed(const QString &name) const
{
    // Linear search in table order; the first row with the name wins.
    for (const StoredSettingRow *row : m_table) {
        if (row->name() == name)
            return row;
    }
    return nullptr;
}

QVariant AppSettings::defaultValue(const QString &name) const
{
    const StoredSettingRow *row = rowNamed(name);
    return row ? row->defaultValue() : QVariant();
}

double AppSettings::lowerBound(const QString &name) const
{
    const StoredSettingRow *row = rowNamed(name);
    const auto bounds = row ? row->bounds() : std::nullopt;
    return bounds ? bounds->lower : noBound;
}

double AppSettings::upperBound(const QString &name) const
{
    const StoredSettingRow *row = rowNamed(name);
    const auto bounds = row ? row->bounds() : std::nullopt;
    return bounds ? bounds->upper : noBound;
}

QString AppSettings::sectionOf(const QString &name) const
{
    const StoredSettingRow *row = rowNamed(name);
    return row ? row->section() : QString();
}

QStringList AppSettings::settingNames() const
{
    QStringList names;
    for (const StoredSettingRow *row : m_table)
        names << row->name();
    return names;
}

QStringList AppSettings::settingsInSection(const QString &section) const
{
    QStringList names;
    for (const StoredSettingRow *row : m_table) {
        if (row->section() == section)
            names << row->name();
    }
    return names;
}

void AppSettings::resetToDefault(const QString &name)
{
    // Goes through the public setter, so the fallback is stored and its change signalled just like
    // an edit.
    visitSetting(name, [this](auto &row, auto setter) { (this->*setter)(row.fallback()); });
}

void AppSettings::setClamped(const QString &name, double value)
{
    visitSetting(name, [this, value](auto &row, auto setter) {
        // Only rows holding a double are set; a name of any other kind, or an unknown name,
        // changes nothing.
        if constexpr (std::is_same_v<std::decay_t<decltype(row.value())>, double>)
            (this->*setter)(wholePointsWithin(value, *row.bounds()));
    });
}

double AppSettings::expandedContentHeight() const
{
    // E.g. an island height of 180 with the search bar on gives 216; with both switches off, 180.
    return islandHeight() + (showsSearchBar() || showsAppShortcuts() ? 36 : 0);
}

void AppSettings::updateExpandedContentHeight()
{
    const double height = expandedContentHeight();
    // The signal goes out only when the sum actually changes, e.g. not when the search bar is
    // turned off while app shortcuts stay on.
    if (height == m_expandedContentHeight)
        return;
    m_expandedContentHeight = height;
    Q_EMIT expandedContentHeightChanged();
}
