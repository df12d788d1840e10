#pragma once

#include "features/home/AppPickerViewModel.h"
#include "features/home/AppShortcutsViewModel.h"
#include "features/home/CitySearchViewModel.h"
#include "features/home/HomeViewModel.h"
#include "features/home/SearchViewModel.h"
#include "features/home/WeatherEffectPresenter.h"
#include "features/home/WeatherService.h"
#include "features/home/WeatherViewModel.h"
#include "notch/Feature.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class IslandRegistry;
class DesktopApplicationsPort;
class PanelWindowPort;
class PointerMonitorPort;
class ProcessLauncherPort;
class QJSEngine;
class QQmlEngine;
class ReduceMotionPort;
class ScreenPort;
class WorkspacePort;

// The Home tab: clock and date, the weather row with its full-screen effect,
// the cards other features lend it, and, when switched on, the web search bar
// and the application shortcuts. As the QML singleton HomeFeature it makes
// the views' models.
class HomeFeature : public Feature {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Platform {
        HttpClient &http;
        WorkspacePort &workspace;
        ProcessLauncherPort &launcher;
        ReduceMotionPort &reduceMotion;
        ScreenPort &screens;
        PointerMonitorPort &pointer;
        PanelWindowPort &windows;
        const DesktopApplicationsPort &applications;
    };

    HomeFeature(IslandRegistry &registry, AppSettings &settings, Clock &clock, Platform platform,
        WeatherEndpoints endpoints = {}, QObject *parent = nullptr);

    // The QML engine asks for the singleton here; it never owns it.
    static HomeFeature *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    WeatherService &weather() { return m_weather; }
    WeatherEffectPresenter &weatherEffect() { return m_weatherEffect; }

    // Each view model lives as long as its view (`owner`).
    Q_INVOKABLE HomeViewModel *makeHomeViewModel(QObject *owner);
    Q_INVOKABLE WeatherViewModel *makeWeatherViewModel(QObject *owner);
    Q_INVOKABLE SearchViewModel *makeSearchViewModel(QObject *owner);
    Q_INVOKABLE AppShortcutsViewModel *makeAppShortcutsViewModel(QObject *owner);
    Q_INVOKABLE CitySearchViewModel *makeCitySearchViewModel(QObject *owner);
    Q_INVOKABLE AppPickerViewModel *makeAppPickerViewModel(QObject *owner);

private:
    std::unique_ptr<QObject> makeEffectPanel(const Rect &screen, const WeatherEffectSummary &summary);

    IslandRegistry &m_registry;
    AppSettings &m_settings;
    Clock &m_clock;
    Platform m_platform;
    WeatherService m_weather;
    // The engine of the weather row that asked for the effect.
    QPointer<QQmlEngine> m_effectEngine;
    WeatherEffectPresenter m_weatherEffect;
};
