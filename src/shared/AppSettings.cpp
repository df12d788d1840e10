#include "shared/AppSettings.h"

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
