#pragma once

#include "platform/DefaultsStorePort.h"
#include "shared/HoverOpenSpeed.h"
#include "shared/IslandShortcut.h"
#include "shared/NotchDisplayMode.h"
#include "shared/NotchTheme.h"
#include "shared/SearchEngine.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The user's configuration. Loaded once from the defaults store with forgiving
// rules (wrong kinds fall back to defaults, numbers are clamped in memory only);
// every assignment is written at once, observers hear only real changes.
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

    NotchTheme theme() const { return m_theme; }
    double islandWidth() const { return m_islandWidth; }
    double islandHeight() const { return m_islandHeight; }
    double cornerRadius() const { return m_cornerRadius; }
    NotchDisplayMode displayMode() const { return m_displayMode; }
    IslandShortcut islandShortcut() const { return m_islandShortcut; }
    HoverOpenSpeed hoverOpenSpeed() const { return m_hoverOpenSpeed; }
    bool playsHaptics() const { return m_playsHaptics; }
    bool showsTimerInNotch() const { return m_showsTimerInNotch; }
    bool playsTimerSound() const { return m_playsTimerSound; }
    bool showsSearchBar() const { return m_showsSearchBar; }
    SearchEngine searchEngine() const { return m_searchEngine; }
    bool showsAppShortcuts() const { return m_showsAppShortcuts; }
    QStringList appShortcutPaths() const { return m_appShortcutPaths; }
    bool keepsClipboardHistory() const { return m_keepsClipboardHistory; }
    bool showsMessages() const { return m_showsMessages; }
    bool opensIslandForMessages() const { return m_opensIslandForMessages; }
    bool showsMusicInNotch() const { return m_showsMusicInNotch; }
    bool showsMeetingReminders() const { return m_showsMeetingReminders; }
    bool showsChargingAlert() const { return m_showsChargingAlert; }
    bool showsVolumeInNotch() const { return m_showsVolumeInNotch; }
    bool showsHeadphonesAlert() const { return m_showsHeadphonesAlert; }
    bool showsUnlockAlert() const { return m_showsUnlockAlert; }
    bool addsScreenshotsToShelf() const { return m_addsScreenshotsToShelf; }
    bool showsWeather() const { return m_showsWeather; }
    std::optional<QString> weatherCityName() const { return m_weatherCityName; }
    std::optional<double> weatherLatitude() const { return m_weatherLatitude; }
    std::optional<double> weatherLongitude() const { return m_weatherLongitude; }
    double expandedContentHeight() const;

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
    void load(bool screensReportNotches);
    template <class T>
    void assign(T &field, const T &value, const QString &key, const QJsonValue &stored,
        void (AppSettings::*changed)());
    void updateExpandedContentHeight();

    DefaultsStorePort &m_defaults;
    NotchTheme m_theme {};
    double m_islandWidth {};
    double m_islandHeight {};
    double m_cornerRadius {};
    NotchDisplayMode m_displayMode {};
    IslandShortcut m_islandShortcut {};
    HoverOpenSpeed m_hoverOpenSpeed {};
    bool m_playsHaptics {};
    bool m_showsTimerInNotch {};
    bool m_playsTimerSound {};
    bool m_showsSearchBar {};
    SearchEngine m_searchEngine {};
    bool m_showsAppShortcuts {};
    QStringList m_appShortcutPaths {};
    bool m_keepsClipboardHistory {};
    bool m_showsMessages {};
    bool m_opensIslandForMessages {};
    bool m_showsMusicInNotch {};
    bool m_showsMeetingReminders {};
    bool m_showsChargingAlert {};
    bool m_showsVolumeInNotch {};
    bool m_showsHeadphonesAlert {};
    bool m_showsUnlockAlert {};
    bool m_addsScreenshotsToShelf {};
    bool m_showsWeather {};
    std::optional<QString> m_weatherCityName {};
    std::optional<double> m_weatherLatitude {};
    std::optional<double> m_weatherLongitude {};
    double m_expandedContentHeight = 0;
};
