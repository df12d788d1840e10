#include "shared/AppSettings.h"

#include "shared/SettingsLoadRules.h"

#include <QJsonArray>

namespace {
QJsonValue optionalValue(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Undefined);
}

QJsonValue optionalValue(std::optional<double> value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Undefined);
}
}

AppSettings::AppSettings(DefaultsStorePort &defaults, bool screensReportNotches, QObject *parent)
    : QObject(parent), m_defaults(defaults)
{
    load(screensReportNotches);
    m_expandedContentHeight = expandedContentHeight();
    connect(this, &AppSettings::islandHeightChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsSearchBarChanged, this, &AppSettings::updateExpandedContentHeight);
    connect(this, &AppSettings::showsAppShortcutsChanged, this, &AppSettings::updateExpandedContentHeight);
}

void AppSettings::load(bool screensReportNotches)
{
    const SettingsLoadRules rules(m_defaults);
    const auto displayDefault
        = screensReportNotches ? NotchDisplayMode::notchedScreenOnly : NotchDisplayMode::mainScreen;
    m_theme = rules.enumeration(QStringLiteral("theme"), NotchTheme::aurora);
    m_islandWidth = rules.number(QStringLiteral("islandWidth"), 620, 560, 820);
    m_islandHeight = rules.number(QStringLiteral("islandHeight"), 130, 110, 220);
    m_cornerRadius = rules.number(QStringLiteral("cornerRadius"), 28, 8, 40);
    m_displayMode = rules.enumeration(QStringLiteral("notchDisplayMode"), displayDefault);
    m_islandShortcut
        = rules.enumeration(QStringLiteral("islandShortcut"), IslandShortcut::controlOptionSpace);
    m_hoverOpenSpeed = rules.enumeration(QStringLiteral("hoverOpenSpeed"), HoverOpenSpeed::normal);
    m_playsHaptics = rules.flag(QStringLiteral("playsHaptics"), true);
    m_showsTimerInNotch = rules.flag(QStringLiteral("showsTimerInNotch"), true);
    m_playsTimerSound = rules.flag(QStringLiteral("playsTimerSound"), true);
    m_showsSearchBar = rules.flag(QStringLiteral("showsSearchBar"), false);
    m_searchEngine = rules.enumeration(QStringLiteral("searchEngine"), SearchEngine::google);
    m_showsAppShortcuts = rules.flag(QStringLiteral("showsAppShortcuts"), false);
    m_appShortcutPaths = rules.textList(QStringLiteral("appShortcutPaths"));
    m_keepsClipboardHistory = rules.flag(QStringLiteral("keepsClipboardHistory"), true);
    m_showsMessages = rules.flag(QStringLiteral("showsMessages"), true);
    m_opensIslandForMessages = rules.flag(QStringLiteral("opensIslandForMessages"), true);
    m_showsMusicInNotch = rules.flag(QStringLiteral("showsMusicInNotch"), true);
    m_showsMeetingReminders = rules.flag(QStringLiteral("showsMeetingReminders"), true);
    m_showsChargingAlert = rules.flag(QStringLiteral("showsChargingAlert"), true);
    m_showsVolumeInNotch = rules.flag(QStringLiteral("showsVolumeInNotch"), true);
    m_showsHeadphonesAlert = rules.flag(QStringLiteral("showsHeadphonesAlert"), true);
    m_showsUnlockAlert = rules.flag(QStringLiteral("showsUnlockAlert"), true);
    m_addsScreenshotsToShelf = rules.flag(QStringLiteral("addsScreenshotsToShelf"), true);
    m_showsWeather = rules.flag(QStringLiteral("showsWeather"), true);
    m_weatherCityName = rules.text(QStringLiteral("weatherCityName"));
    m_weatherLatitude = rules.optionalNumber(QStringLiteral("weatherLatitude"));
    m_weatherLongitude = rules.optionalNumber(QStringLiteral("weatherLongitude"));
}

double AppSettings::expandedContentHeight() const
{
    return m_islandHeight + (m_showsSearchBar || m_showsAppShortcuts ? 36 : 0);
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
void AppSettings::assign(
    T &field, const T &value, const QString &key, const QJsonValue &stored, void (AppSettings::*changed)())
{
    if (stored.isUndefined())
        m_defaults.remove(key);
    else
        m_defaults.set(key, stored);
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*changed)();
}

void AppSettings::setTheme(NotchTheme value)
{
    assign(m_theme, value, QStringLiteral("theme"), storedText(value), &AppSettings::themeChanged);
}

void AppSettings::setIslandWidth(double value)
{
    assign(m_islandWidth, value, QStringLiteral("islandWidth"), value, &AppSettings::islandWidthChanged);
}

void AppSettings::setIslandHeight(double value)
{
    assign(m_islandHeight, value, QStringLiteral("islandHeight"), value, &AppSettings::islandHeightChanged);
}

void AppSettings::setCornerRadius(double value)
{
    assign(m_cornerRadius, value, QStringLiteral("cornerRadius"), value, &AppSettings::cornerRadiusChanged);
}

void AppSettings::setDisplayMode(NotchDisplayMode value)
{
    assign(m_displayMode, value, QStringLiteral("notchDisplayMode"), storedText(value),
        &AppSettings::displayModeChanged);
}

void AppSettings::setIslandShortcut(IslandShortcut value)
{
    assign(m_islandShortcut, value, QStringLiteral("islandShortcut"), storedText(value),
        &AppSettings::islandShortcutChanged);
}

void AppSettings::setHoverOpenSpeed(HoverOpenSpeed value)
{
    assign(m_hoverOpenSpeed, value, QStringLiteral("hoverOpenSpeed"), storedText(value),
        &AppSettings::hoverOpenSpeedChanged);
}

void AppSettings::setPlaysHaptics(bool value)
{
    assign(m_playsHaptics, value, QStringLiteral("playsHaptics"), value, &AppSettings::playsHapticsChanged);
}

void AppSettings::setShowsTimerInNotch(bool value)
{
    assign(m_showsTimerInNotch, value, QStringLiteral("showsTimerInNotch"), value,
        &AppSettings::showsTimerInNotchChanged);
}

void AppSettings::setPlaysTimerSound(bool value)
{
    assign(m_playsTimerSound, value, QStringLiteral("playsTimerSound"), value,
        &AppSettings::playsTimerSoundChanged);
}

void AppSettings::setShowsSearchBar(bool value)
{
    assign(m_showsSearchBar, value, QStringLiteral("showsSearchBar"), value,
        &AppSettings::showsSearchBarChanged);
}

void AppSettings::setSearchEngine(SearchEngine value)
{
    assign(m_searchEngine, value, QStringLiteral("searchEngine"), storedText(value),
        &AppSettings::searchEngineChanged);
}

void AppSettings::setShowsAppShortcuts(bool value)
{
    assign(m_showsAppShortcuts, value, QStringLiteral("showsAppShortcuts"), value,
        &AppSettings::showsAppShortcutsChanged);
}

void AppSettings::setAppShortcutPaths(const QStringList &value)
{
    assign(m_appShortcutPaths, value, QStringLiteral("appShortcutPaths"), QJsonArray::fromStringList(value),
        &AppSettings::appShortcutPathsChanged);
}

void AppSettings::setKeepsClipboardHistory(bool value)
{
    assign(m_keepsClipboardHistory, value, QStringLiteral("keepsClipboardHistory"), value,
        &AppSettings::keepsClipboardHistoryChanged);
}

void AppSettings::setShowsMessages(bool value)
{
    assign(
        m_showsMessages, value, QStringLiteral("showsMessages"), value, &AppSettings::showsMessagesChanged);
}

void AppSettings::setOpensIslandForMessages(bool value)
{
    assign(m_opensIslandForMessages, value, QStringLiteral("opensIslandForMessages"), value,
        &AppSettings::opensIslandForMessagesChanged);
}

void AppSettings::setShowsMusicInNotch(bool value)
{
    assign(m_showsMusicInNotch, value, QStringLiteral("showsMusicInNotch"), value,
        &AppSettings::showsMusicInNotchChanged);
}

void AppSettings::setShowsMeetingReminders(bool value)
{
    assign(m_showsMeetingReminders, value, QStringLiteral("showsMeetingReminders"), value,
        &AppSettings::showsMeetingRemindersChanged);
}

void AppSettings::setShowsChargingAlert(bool value)
{
    assign(m_showsChargingAlert, value, QStringLiteral("showsChargingAlert"), value,
        &AppSettings::showsChargingAlertChanged);
}

void AppSettings::setShowsVolumeInNotch(bool value)
{
    assign(m_showsVolumeInNotch, value, QStringLiteral("showsVolumeInNotch"), value,
        &AppSettings::showsVolumeInNotchChanged);
}

void AppSettings::setShowsHeadphonesAlert(bool value)
{
    assign(m_showsHeadphonesAlert, value, QStringLiteral("showsHeadphonesAlert"), value,
        &AppSettings::showsHeadphonesAlertChanged);
}

void AppSettings::setShowsUnlockAlert(bool value)
{
    assign(m_showsUnlockAlert, value, QStringLiteral("showsUnlockAlert"), value,
        &AppSettings::showsUnlockAlertChanged);
}

void AppSettings::setAddsScreenshotsToShelf(bool value)
{
    assign(m_addsScreenshotsToShelf, value, QStringLiteral("addsScreenshotsToShelf"), value,
        &AppSettings::addsScreenshotsToShelfChanged);
}

void AppSettings::setShowsWeather(bool value)
{
    assign(m_showsWeather, value, QStringLiteral("showsWeather"), value, &AppSettings::showsWeatherChanged);
}

void AppSettings::setWeatherCityName(const std::optional<QString> &value)
{
    assign(m_weatherCityName, value, QStringLiteral("weatherCityName"), optionalValue(value),
        &AppSettings::weatherCityNameChanged);
}

void AppSettings::setWeatherLatitude(std::optional<double> value)
{
    assign(m_weatherLatitude, value, QStringLiteral("weatherLatitude"), optionalValue(value),
        &AppSettings::weatherLatitudeChanged);
}

void AppSettings::setWeatherLongitude(std::optional<double> value)
{
    assign(m_weatherLongitude, value, QStringLiteral("weatherLongitude"), optionalValue(value),
        &AppSettings::weatherLongitudeChanged);
}
