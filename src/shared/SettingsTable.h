#pragma once

#include "shared/HoverOpenSpeed.h"
#include "shared/IslandShortcut.h"
#include "shared/NotchDisplayMode.h"
#include "shared/NotchTheme.h"
#include "shared/SearchEngine.h"

#include <QStringList>
#include <optional>

// Every setting, one row each, in the stored order:
//   Row(Type, name, Name, "stored key", "section", default[, lower bound, upper bound])
// AppSettings makes each row's getter, setter (set<Name>), change signal
// (<name>Changed) and stored value from it. Property rows are also properties
// for views to bind; Plain rows (optional values) are not. The section is the
// settings window's section that edits the setting; a number's bounds are what
// a loaded or typed value is clamped to.
// notchDisplayMode defaults to mainScreen where the screens report no notches.
// clang-format off
#define VANTO_SETTINGS(Property, Plain)                                                                      \
    Property(NotchTheme, theme, Theme, "theme", "Theme", NotchTheme::aurora)                                 \
    Property(double, islandWidth, IslandWidth, "islandWidth", "Island", 620, 560, 820)                       \
    Property(double, islandHeight, IslandHeight, "islandHeight", "Island", 130, 110, 220)                    \
    Property(double, cornerRadius, CornerRadius, "cornerRadius", "Island", 28, 8, 40)                        \
    Property(NotchDisplayMode, displayMode, DisplayMode, "notchDisplayMode", "Display",                      \
        NotchDisplayMode::notchedScreenOnly)                                                                 \
    Property(IslandShortcut, islandShortcut, IslandShortcut, "islandShortcut", "General",                    \
        IslandShortcut::controlOptionSpace)                                                                  \
    Property(HoverOpenSpeed, hoverOpenSpeed, HoverOpenSpeed, "hoverOpenSpeed", "General",                    \
        HoverOpenSpeed::normal)                                                                              \
    Property(bool, playsHaptics, PlaysHaptics, "playsHaptics", "General", true)                              \
    Property(bool, showsTimerInNotch, ShowsTimerInNotch, "showsTimerInNotch", "Beside the Notch", true)      \
    Property(bool, playsTimerSound, PlaysTimerSound, "playsTimerSound", "Timer", true)                       \
    Property(bool, showsSearchBar, ShowsSearchBar, "showsSearchBar", "Home", false)                          \
    Property(SearchEngine, searchEngine, SearchEngine, "searchEngine", "Home", SearchEngine::google)         \
    Property(bool, showsAppShortcuts, ShowsAppShortcuts, "showsAppShortcuts", "Home", false)                 \
    Property(QStringList, appShortcutPaths, AppShortcutPaths, "appShortcutPaths", "Home", {})                \
    Property(bool, keepsClipboardHistory, KeepsClipboardHistory, "keepsClipboardHistory", "Clipboard", true) \
    Property(bool, showsMessages, ShowsMessages, "showsMessages", "Messages", true)                          \
    Property(bool, opensIslandForMessages, OpensIslandForMessages, "opensIslandForMessages", "Messages",     \
        true)                                                                                                \
    Property(bool, showsMusicInNotch, ShowsMusicInNotch, "showsMusicInNotch", "Beside the Notch", true)      \
    Property(bool, showsMeetingReminders, ShowsMeetingReminders, "showsMeetingReminders",                    \
        "Beside the Notch", true)                                                                            \
    Property(bool, showsChargingAlert, ShowsChargingAlert, "showsChargingAlert", "Beside the Notch", true)   \
    Property(bool, showsVolumeInNotch, ShowsVolumeInNotch, "showsVolumeInNotch", "Beside the Notch", true)   \
    Property(bool, showsHeadphonesAlert, ShowsHeadphonesAlert, "showsHeadphonesAlert", "Beside the Notch",   \
        true)                                                                                                \
    Property(bool, showsUnlockAlert, ShowsUnlockAlert, "showsUnlockAlert", "Beside the Notch", true)         \
    Property(bool, addsScreenshotsToShelf, AddsScreenshotsToShelf, "addsScreenshotsToShelf", "Shelf", true)  \
    Property(bool, showsWeather, ShowsWeather, "showsWeather", "Home", true)                                 \
    Plain(std::optional<QString>, weatherCityName, WeatherCityName, "weatherCityName", "Home", std::nullopt) \
    Plain(std::optional<double>, weatherLatitude, WeatherLatitude, "weatherLatitude", "Home", std::nullopt)  \
    Plain(std::optional<double>, weatherLongitude, WeatherLongitude, "weatherLongitude", "Home", std::nullopt)
// clang-format on
