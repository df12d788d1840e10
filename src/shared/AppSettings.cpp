#include "shared/AppSettings.h"

#include <cmath>
#include <limits>

AppSettings::AppSettings(DefaultsStorePort &defaults, bool screensReportNotches, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    if (!screensReportNotches)
        m_displayMode.setFallback(NotchDisplayMode::mainScreen);
    const SettingsLoadRules rules(m_defaults);
    for (StoredSettingRow *setting : std::as_const(m_table))
        setting->load(rules);
    m_expandedContentHeight = expandedContentHeight();
    connect(this, &AppSettings::islandHeightChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsSearchBarChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsAppShortcutsChanged, this, &AppSettings::updateExpandedContentHeight);
}

QList<const StoredSettingRow *> AppSettings::storedSettings() const
{
    return {m_table.cbegin(), m_table.cend()};
}

const StoredSettingRow *AppSettings::rowNamed(const QString &name) const
{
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
    return bounds ? bounds->lower : std::numeric_limits<double>::quiet_NaN();
}

double AppSettings::upperBound(const QString &name) const
{
    const StoredSettingRow *row = rowNamed(name);
    const auto bounds = row ? row->bounds() : std::nullopt;
    return bounds ? bounds->upper : std::numeric_limits<double>::quiet_NaN();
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

// The optional rows are no properties; every other row goes through its setter.
void AppSettings::resetToDefault(const QString &name)
{
    if (name == m_weatherCityName.name())
        setWeatherCityName(m_weatherCityName.fallback());
    else if (name == m_weatherLatitude.name())
        setWeatherLatitude(m_weatherLatitude.fallback());
    else if (name == m_weatherLongitude.name())
        setWeatherLongitude(m_weatherLongitude.fallback());
    else if (const StoredSettingRow *row = rowNamed(name))
        setProperty(qPrintable(name), row->defaultValue());
}

void AppSettings::setClamped(const QString &name, double value)
{
    const StoredSettingRow *row = rowNamed(name);
    const auto bounds = row ? row->bounds() : std::nullopt;
    if (!bounds)
        return;
    const double clamped
        = std::isnan(value) ? bounds->lower : std::clamp(std::round(value), bounds->lower, bounds->upper);
    setProperty(qPrintable(name), clamped);
}

double AppSettings::expandedContentHeight() const
{
    return islandHeight() + (showsSearchBar() || showsAppShortcuts() ? 36 : 0);
}

void AppSettings::updateExpandedContentHeight()
{
    const double height = expandedContentHeight();
    if (height == m_expandedContentHeight)
        return;
    m_expandedContentHeight = height;
    Q_EMIT expandedContentHeightChanged();
}

template <class T>
void AppSettings::assign(StoredSetting<T> &setting, const T &value, void (AppSettings::*changed)())
{
    const QJsonValue stored = StoredSetting<T>::storedForm(value);
    if (stored.isUndefined())
        m_defaults.remove(setting.key());
    else
        m_defaults.set(setting.key(), stored);
    if (setting.set(value))
        Q_EMIT(this->*changed)();
}

void AppSettings::setTheme(NotchTheme value)
{
    assign(m_theme, value, &AppSettings::themeChanged);
}

void AppSettings::setIslandWidth(double value)
{
    assign(m_islandWidth, value, &AppSettings::islandWidthChanged);
}

void AppSettings::setIslandHeight(double value)
{
    assign(m_islandHeight, value, &AppSettings::islandHeightChanged);
}

void AppSettings::setCornerRadius(double value)
{
    assign(m_cornerRadius, value, &AppSettings::cornerRadiusChanged);
}

void AppSettings::setDisplayMode(NotchDisplayMode value)
{
    assign(m_displayMode, value, &AppSettings::displayModeChanged);
}

void AppSettings::setIslandShortcut(IslandShortcut value)
{
    assign(m_islandShortcut, value, &AppSettings::islandShortcutChanged);
}

void AppSettings::setHoverOpenSpeed(HoverOpenSpeed value)
{
    assign(m_hoverOpenSpeed, value, &AppSettings::hoverOpenSpeedChanged);
}

void AppSettings::setPlaysHaptics(bool value)
{
    assign(m_playsHaptics, value, &AppSettings::playsHapticsChanged);
}

void AppSettings::setShowsTimerInNotch(bool value)
{
    assign(m_showsTimerInNotch, value, &AppSettings::showsTimerInNotchChanged);
}

void AppSettings::setPlaysTimerSound(bool value)
{
    assign(m_playsTimerSound, value, &AppSettings::playsTimerSoundChanged);
}

void AppSettings::setShowsSearchBar(bool value)
{
    assign(m_showsSearchBar, value, &AppSettings::showsSearchBarChanged);
}

void AppSettings::setSearchEngine(SearchEngine value)
{
    assign(m_searchEngine, value, &AppSettings::searchEngineChanged);
}

void AppSettings::setShowsAppShortcuts(bool value)
{
    assign(m_showsAppShortcuts, value, &AppSettings::showsAppShortcutsChanged);
}

void AppSettings::setAppShortcutPaths(const QStringList &value)
{
    assign(m_appShortcutPaths, value, &AppSettings::appShortcutPathsChanged);
}

void AppSettings::setKeepsClipboardHistory(bool value)
{
    assign(m_keepsClipboardHistory, value, &AppSettings::keepsClipboardHistoryChanged);
}

void AppSettings::setShowsMessages(bool value)
{
    assign(m_showsMessages, value, &AppSettings::showsMessagesChanged);
}

void AppSettings::setOpensIslandForMessages(bool value)
{
    assign(m_opensIslandForMessages, value, &AppSettings::opensIslandForMessagesChanged);
}

void AppSettings::setShowsMusicInNotch(bool value)
{
    assign(m_showsMusicInNotch, value, &AppSettings::showsMusicInNotchChanged);
}

void AppSettings::setShowsMeetingReminders(bool value)
{
    assign(m_showsMeetingReminders, value, &AppSettings::showsMeetingRemindersChanged);
}

void AppSettings::setShowsChargingAlert(bool value)
{
    assign(m_showsChargingAlert, value, &AppSettings::showsChargingAlertChanged);
}

void AppSettings::setShowsVolumeInNotch(bool value)
{
    assign(m_showsVolumeInNotch, value, &AppSettings::showsVolumeInNotchChanged);
}

void AppSettings::setShowsHeadphonesAlert(bool value)
{
    assign(m_showsHeadphonesAlert, value, &AppSettings::showsHeadphonesAlertChanged);
}

void AppSettings::setShowsUnlockAlert(bool value)
{
    assign(m_showsUnlockAlert, value, &AppSettings::showsUnlockAlertChanged);
}

void AppSettings::setAddsScreenshotsToShelf(bool value)
{
    assign(m_addsScreenshotsToShelf, value, &AppSettings::addsScreenshotsToShelfChanged);
}

void AppSettings::setShowsWeather(bool value)
{
    assign(m_showsWeather, value, &AppSettings::showsWeatherChanged);
}

void AppSettings::setWeatherCityName(const std::optional<QString> &value)
{
    assign(m_weatherCityName, value, &AppSettings::weatherCityNameChanged);
}

void AppSettings::setWeatherLatitude(std::optional<double> value)
{
    assign(m_weatherLatitude, value, &AppSettings::weatherLatitudeChanged);
}

void AppSettings::setWeatherLongitude(std::optional<double> value)
{
    assign(m_weatherLongitude, value, &AppSettings::weatherLongitudeChanged);
}
