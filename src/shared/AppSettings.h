#pragma once

#include "platform/DefaultsStorePort.h"
#include "shared/HoverOpenSpeed.h"
#include "shared/IslandShortcut.h"
#include "shared/NotchDisplayMode.h"
#include "shared/NotchTheme.h"
#include "shared/SearchEngine.h"
#include "shared/StoredSetting.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The user's configuration. Loaded once from the defaults store with forgiving
// rules (wrong kinds fall back to defaults, numbers are clamped in memory only);
// every assignment is written at once, observers hear only real changes. Each
// setting is declared once, as a row of the table at the end of the class.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Loaded once by the app")
    Q_PROPERTY(NotchTheme theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(double islandWidth READ islandWidth WRITE setIslandWidth NOTIFY islandWidthChanged)
    Q_PROPERTY(double islandHeight READ islandHeight WRITE setIslandHeight NOTIFY islandHeightChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(NotchDisplayMode displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)
    Q_PROPERTY(IslandShortcut islandShortcut READ islandShortcut WRITE setIslandShortcut NOTIFY
            islandShortcutChanged)
    Q_PROPERTY(HoverOpenSpeed hoverOpenSpeed READ hoverOpenSpeed WRITE setHoverOpenSpeed NOTIFY
            hoverOpenSpeedChanged)
    Q_PROPERTY(bool playsHaptics READ playsHaptics WRITE setPlaysHaptics NOTIFY playsHapticsChanged)
    Q_PROPERTY(bool showsTimerInNotch READ showsTimerInNotch WRITE setShowsTimerInNotch NOTIFY
            showsTimerInNotchChanged)
    Q_PROPERTY(
        bool playsTimerSound READ playsTimerSound WRITE setPlaysTimerSound NOTIFY playsTimerSoundChanged)
    Q_PROPERTY(bool showsSearchBar READ showsSearchBar WRITE setShowsSearchBar NOTIFY showsSearchBarChanged)
    Q_PROPERTY(SearchEngine searchEngine READ searchEngine WRITE setSearchEngine NOTIFY searchEngineChanged)
    Q_PROPERTY(bool showsAppShortcuts READ showsAppShortcuts WRITE setShowsAppShortcuts NOTIFY
            showsAppShortcutsChanged)
    Q_PROPERTY(QStringList appShortcutPaths READ appShortcutPaths WRITE setAppShortcutPaths NOTIFY
            appShortcutPathsChanged)
    Q_PROPERTY(bool keepsClipboardHistory READ keepsClipboardHistory WRITE setKeepsClipboardHistory NOTIFY
            keepsClipboardHistoryChanged)
    Q_PROPERTY(bool showsMessages READ showsMessages WRITE setShowsMessages NOTIFY showsMessagesChanged)
    Q_PROPERTY(bool opensIslandForMessages READ opensIslandForMessages WRITE setOpensIslandForMessages NOTIFY
            opensIslandForMessagesChanged)
    Q_PROPERTY(bool showsMusicInNotch READ showsMusicInNotch WRITE setShowsMusicInNotch NOTIFY
            showsMusicInNotchChanged)
    Q_PROPERTY(bool showsMeetingReminders READ showsMeetingReminders WRITE setShowsMeetingReminders NOTIFY
            showsMeetingRemindersChanged)
    Q_PROPERTY(bool showsChargingAlert READ showsChargingAlert WRITE setShowsChargingAlert NOTIFY
            showsChargingAlertChanged)
    Q_PROPERTY(bool showsVolumeInNotch READ showsVolumeInNotch WRITE setShowsVolumeInNotch NOTIFY
            showsVolumeInNotchChanged)
    Q_PROPERTY(bool showsHeadphonesAlert READ showsHeadphonesAlert WRITE setShowsHeadphonesAlert NOTIFY
            showsHeadphonesAlertChanged)
    Q_PROPERTY(
        bool showsUnlockAlert READ showsUnlockAlert WRITE setShowsUnlockAlert NOTIFY showsUnlockAlertChanged)
    Q_PROPERTY(bool addsScreenshotsToShelf READ addsScreenshotsToShelf WRITE setAddsScreenshotsToShelf NOTIFY
            addsScreenshotsToShelfChanged)
    Q_PROPERTY(bool showsWeather READ showsWeather WRITE setShowsWeather NOTIFY showsWeatherChanged)
    Q_PROPERTY(double expandedContentHeight READ expandedContentHeight NOTIFY expandedContentHeightChanged)

public:
    // Without notch information from the screens the island defaults to the main screen.
    AppSettings(DefaultsStorePort &defaults, bool screensReportNotches, QObject *parent = nullptr);

    NotchTheme theme() const { return m_theme.value(); }
    double islandWidth() const { return m_islandWidth.value(); }
    double islandHeight() const { return m_islandHeight.value(); }
    double cornerRadius() const { return m_cornerRadius.value(); }
    NotchDisplayMode displayMode() const { return m_displayMode.value(); }
    IslandShortcut islandShortcut() const { return m_islandShortcut.value(); }
    HoverOpenSpeed hoverOpenSpeed() const { return m_hoverOpenSpeed.value(); }
    bool playsHaptics() const { return m_playsHaptics.value(); }
    bool showsTimerInNotch() const { return m_showsTimerInNotch.value(); }
    bool playsTimerSound() const { return m_playsTimerSound.value(); }
    bool showsSearchBar() const { return m_showsSearchBar.value(); }
    SearchEngine searchEngine() const { return m_searchEngine.value(); }
    bool showsAppShortcuts() const { return m_showsAppShortcuts.value(); }
    QStringList appShortcutPaths() const { return m_appShortcutPaths.value(); }
    bool keepsClipboardHistory() const { return m_keepsClipboardHistory.value(); }
    bool showsMessages() const { return m_showsMessages.value(); }
    bool opensIslandForMessages() const { return m_opensIslandForMessages.value(); }
    bool showsMusicInNotch() const { return m_showsMusicInNotch.value(); }
    bool showsMeetingReminders() const { return m_showsMeetingReminders.value(); }
    bool showsChargingAlert() const { return m_showsChargingAlert.value(); }
    bool showsVolumeInNotch() const { return m_showsVolumeInNotch.value(); }
    bool showsHeadphonesAlert() const { return m_showsHeadphonesAlert.value(); }
    bool showsUnlockAlert() const { return m_showsUnlockAlert.value(); }
    bool addsScreenshotsToShelf() const { return m_addsScreenshotsToShelf.value(); }
    bool showsWeather() const { return m_showsWeather.value(); }
    std::optional<QString> weatherCityName() const { return m_weatherCityName.value(); }
    std::optional<double> weatherLatitude() const { return m_weatherLatitude.value(); }
    std::optional<double> weatherLongitude() const { return m_weatherLongitude.value(); }
    double expandedContentHeight() const;
    // The rows in table order, for the tests that go through every setting.
    QList<const StoredSettingRow *> storedSettings() const;

    // The table as the settings form reads it, by property name. An unknown
    // name gives an invalid default, NaN bounds and no section.
    Q_INVOKABLE QVariant defaultValue(const QString &name) const;
    // NaN for anything but a number.
    Q_INVOKABLE double lowerBound(const QString &name) const;
    Q_INVOKABLE double upperBound(const QString &name) const;
    Q_INVOKABLE QString sectionOf(const QString &name) const;
    Q_INVOKABLE QStringList settingNames() const;
    // In table order.
    Q_INVOKABLE QStringList settingsInSection(const QString &section) const;
    Q_INVOKABLE void resetToDefault(const QString &name);
    // For what a user types or pastes: rounded to whole points, halves away
    // from zero, and kept within the number's bounds (NaN gives the lower one).
    Q_INVOKABLE void setClamped(const QString &name, double value);

    void setTheme(NotchTheme value);
    void setIslandWidth(double value);
    void setIslandHeight(double value);
    void setCornerRadius(double value);
    void setDisplayMode(NotchDisplayMode value);
    void setIslandShortcut(IslandShortcut value);
    void setHoverOpenSpeed(HoverOpenSpeed value);
    void setPlaysHaptics(bool value);
    void setShowsTimerInNotch(bool value);
    void setPlaysTimerSound(bool value);
    void setShowsSearchBar(bool value);
    void setSearchEngine(SearchEngine value);
    void setShowsAppShortcuts(bool value);
    void setAppShortcutPaths(const QStringList &value);
    void setKeepsClipboardHistory(bool value);
    void setShowsMessages(bool value);
    void setOpensIslandForMessages(bool value);
    void setShowsMusicInNotch(bool value);
    void setShowsMeetingReminders(bool value);
    void setShowsChargingAlert(bool value);
    void setShowsVolumeInNotch(bool value);
    void setShowsHeadphonesAlert(bool value);
    void setShowsUnlockAlert(bool value);
    void setAddsScreenshotsToShelf(bool value);
    void setShowsWeather(bool value);
    void setWeatherCityName(const std::optional<QString> &value);
    void setWeatherLatitude(std::optional<double> value);
    void setWeatherLongitude(std::optional<double> value);

Q_SIGNALS:
    void themeChanged();
    void islandWidthChanged();
    void islandHeightChanged();
    void cornerRadiusChanged();
    void displayModeChanged();
    void islandShortcutChanged();
    void hoverOpenSpeedChanged();
    void playsHapticsChanged();
    void showsTimerInNotchChanged();
    void playsTimerSoundChanged();
    void showsSearchBarChanged();
    void searchEngineChanged();
    void showsAppShortcutsChanged();
    void appShortcutPathsChanged();
    void keepsClipboardHistoryChanged();
    void showsMessagesChanged();
    void opensIslandForMessagesChanged();
    void showsMusicInNotchChanged();
    void showsMeetingRemindersChanged();
    void showsChargingAlertChanged();
    void showsVolumeInNotchChanged();
    void showsHeadphonesAlertChanged();
    void showsUnlockAlertChanged();
    void addsScreenshotsToShelfChanged();
    void showsWeatherChanged();
    void weatherCityNameChanged();
    void weatherLatitudeChanged();
    void weatherLongitudeChanged();
    void expandedContentHeightChanged();

private:
    template <class T> void assign(StoredSetting<T> &setting, const T &value, void (AppSettings::*changed)());
    const StoredSettingRow *rowNamed(const QString &name) const;
    void updateExpandedContentHeight();

    DefaultsStorePort &m_defaults;

    // The settings in their stored order: key, default and, for numbers, the
    // bounds a loaded value is clamped to. Each row adds itself to m_table.
    StoredSettingRow::Table m_table;
    StoredSetting<NotchTheme> m_theme {m_table, {"theme", "theme", "Theme"}, NotchTheme::aurora};
    StoredSetting<double> m_islandWidth {m_table, {"islandWidth", "islandWidth", "Island"}, 620, {560, 820}};
    StoredSetting<double> m_islandHeight {
        m_table, {"islandHeight", "islandHeight", "Island"}, 130, {110, 220}};
    StoredSetting<double> m_cornerRadius {m_table, {"cornerRadius", "cornerRadius", "Island"}, 28, {8, 40}};
    // mainScreen where the screens report no notches (see the constructor).
    StoredSetting<NotchDisplayMode> m_displayMode {
        m_table, {"displayMode", "notchDisplayMode", "Display"}, NotchDisplayMode::notchedScreenOnly};
    StoredSetting<IslandShortcut> m_islandShortcut {
        m_table, {"islandShortcut", "islandShortcut", "General"}, IslandShortcut::controlOptionSpace};
    StoredSetting<HoverOpenSpeed> m_hoverOpenSpeed {
        m_table, {"hoverOpenSpeed", "hoverOpenSpeed", "General"}, HoverOpenSpeed::normal};
    StoredSetting<bool> m_playsHaptics {m_table, {"playsHaptics", "playsHaptics", "General"}, true};
    StoredSetting<bool> m_showsTimerInNotch {
        m_table, {"showsTimerInNotch", "showsTimerInNotch", "Beside the Notch"}, true};
    StoredSetting<bool> m_playsTimerSound {m_table, {"playsTimerSound", "playsTimerSound", "Timer"}, true};
    StoredSetting<bool> m_showsSearchBar {m_table, {"showsSearchBar", "showsSearchBar", "Home"}, false};
    StoredSetting<SearchEngine> m_searchEngine {
        m_table, {"searchEngine", "searchEngine", "Home"}, SearchEngine::google};
    StoredSetting<bool> m_showsAppShortcuts {
        m_table, {"showsAppShortcuts", "showsAppShortcuts", "Home"}, false};
    StoredSetting<QStringList> m_appShortcutPaths {m_table, {"appShortcutPaths", "appShortcutPaths", "Home"}};
    StoredSetting<bool> m_keepsClipboardHistory {
        m_table, {"keepsClipboardHistory", "keepsClipboardHistory", "Clipboard"}, true};
    StoredSetting<bool> m_showsMessages {m_table, {"showsMessages", "showsMessages", "Messages"}, true};
    StoredSetting<bool> m_opensIslandForMessages {
        m_table, {"opensIslandForMessages", "opensIslandForMessages", "Messages"}, true};
    StoredSetting<bool> m_showsMusicInNotch {
        m_table, {"showsMusicInNotch", "showsMusicInNotch", "Beside the Notch"}, true};
    StoredSetting<bool> m_showsMeetingReminders {
        m_table, {"showsMeetingReminders", "showsMeetingReminders", "Beside the Notch"}, true};
    StoredSetting<bool> m_showsChargingAlert {
        m_table, {"showsChargingAlert", "showsChargingAlert", "Beside the Notch"}, true};
    StoredSetting<bool> m_showsVolumeInNotch {
        m_table, {"showsVolumeInNotch", "showsVolumeInNotch", "Beside the Notch"}, true};
    StoredSetting<bool> m_showsHeadphonesAlert {
        m_table, {"showsHeadphonesAlert", "showsHeadphonesAlert", "Beside the Notch"}, true};
    StoredSetting<bool> m_showsUnlockAlert {
        m_table, {"showsUnlockAlert", "showsUnlockAlert", "Beside the Notch"}, true};
    StoredSetting<bool> m_addsScreenshotsToShelf {
        m_table, {"addsScreenshotsToShelf", "addsScreenshotsToShelf", "Shelf"}, true};
    StoredSetting<bool> m_showsWeather {m_table, {"showsWeather", "showsWeather", "Home"}, true};
    StoredSetting<std::optional<QString>> m_weatherCityName {
        m_table, {"weatherCityName", "weatherCityName", "Home"}};
    StoredSetting<std::optional<double>> m_weatherLatitude {
        m_table, {"weatherLatitude", "weatherLatitude", "Home"}};
    StoredSetting<std::optional<double>> m_weatherLongitude {
        m_table, {"weatherLongitude", "weatherLongitude", "Home"}};

    double m_expandedContentHeight = 0;
};
