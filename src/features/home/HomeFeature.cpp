/*
 * Wires the Home tab into the island. The constructor registers the feature, its tab view and its
 * settings section with the registry, and owns the weather service and the weather effect
 * presenter. QML reaches the singleton through create, which also installs the app icon provider
 * on the engine, then calls the make methods for view models parented to their views but held in
 * C++ ownership. A weather row that asks to play the effect records its engine, and the
 * presenter's panel factory later builds the full-screen panel in that engine.
 */
#include "features/home/HomeFeature.h"

#include "core/ScreenCoordinates.h"
#include "features/home/AppIconProvider.h"
#include "features/home/AppShortcutsViewModel.h"
#include "features/home/CitySearchViewModel.h"
#include "features/home/HomeViewModel.h"
#include "features/home/SearchViewModel.h"
#include "features/home/WeatherEffectPanel.h"
#include "features/home/WeatherViewModel.h"
#include "notch/IslandRegistry.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QScreen>
#include <QStandardPaths>

namespace {

// C++ ownership keeps the JavaScript garbage collector from deleting an object handed to QML; the
// QObject parent `owner` still deletes it along with the view.
template <class T> T *keptByCpp(T *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

}

// The panel factory reads m_effectEngine, m_platform and m_clock, all declared before
// m_weatherEffect, so they already exist when the presenter is built around it.
HomeFeature::HomeFeature(IslandRegistry &registry, AppSettings &settings, Clock &clock, Platform platform,
    WeatherEndpoints endpoints, QObject *parent)
    : Feature(parent), m_registry(registry), m_settings(settings), m_clock(clock), m_platform(platform),
      m_weather(settings, platform.http, clock, std::move(endpoints)),
      m_weatherEffect({platform.reduceMotion, platform.screens, platform.pointer, platform.windows}, clock,
          [this](const Rect &screen, const WeatherEffectSummary &summary) {
              return makeEffectPanel(screen, summary);
          })
{
    registry.addFeature(*this);
    registry.setTabView(NotchTab::Home, QUrl(QStringLiteral("qrc:/Vanto/Features/Home/qml/HomeView.qml")));
    registry.addSettingsSection(IslandRegistry::SettingsSection::Home,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Home/qml/HomeSettingsSection.qml")));
}

HomeFeature *HomeFeature::create(QQmlEngine *engine, QJSEngine *)
{
    // The provider is added only when the engine has none under that id, so a second create on the
    // same engine keeps the first.
    if (!engine->imageProvider(QLatin1String(AppIconProvider::id)))
        engine->addImageProvider(QLatin1String(AppIconProvider::id), new AppIconProvider);
    return IslandRegistry::featureFor<HomeFeature>(engine);
}

std::unique_ptr<QObject> HomeFeature::makeEffectPanel(const Rect &screen, const WeatherEffectSummary &summary)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // No panel is made until a weather row has asked for the effect, after that row's engine is
    // destroyed (the QPointer clears), or when there is no primary screen.
    if (!m_effectEngine || !primary)
        return nullptr;
    // ScreenCoordinates, built from the primary screen's geometry, maps the presenter's rectangle
    // into the rectangle the panel window is given.
    const QRect geometry = ScreenCoordinates(primary->geometry()).toQt(screen).toRect();
    return std::make_unique<WeatherEffectPanel>(
        *m_effectEngine, m_platform.windows, m_clock, geometry, summary);
}

HomeViewModel *HomeFeature::makeHomeViewModel(QObject *owner)
{
    const HomeViewModel::Cards cards {m_registry.homeCardView(IslandRegistry::HomeCard::Calendar),
        m_registry.homeCardView(IslandRegistry::HomeCard::NowPlaying)};
    return keptByCpp(new HomeViewModel(m_clock, m_settings, cards, QLocale(), owner));
}

WeatherViewModel *HomeFeature::makeWeatherViewModel(QObject *owner)
{
    // The effect's view is made by the engine that made the row.
    const QPointer<QQmlEngine> engine = qmlEngine(owner);
    return keptByCpp(new WeatherViewModel(
        m_weather, m_settings, m_platform.reduceMotion, [this] { m_registry.openSettingsWindow(); },
        [this, engine](const WeatherEffectSummary &summary) {
            m_effectEngine = engine;
            m_weatherEffect.present(summary);
        },
        owner));
}

SearchViewModel *HomeFeature::makeSearchViewModel(QObject *owner)
{
    return keptByCpp(new SearchViewModel(m_settings, m_platform.workspace, owner));
}

AppShortcutsViewModel *HomeFeature::makeAppShortcutsViewModel(QObject *owner)
{
    return keptByCpp(new AppShortcutsViewModel(
        m_settings, m_platform.launcher, m_platform.applications, QLocale(), owner));
}

CitySearchViewModel *HomeFeature::makeCitySearchViewModel(QObject *owner)
{
    return keptByCpp(new CitySearchViewModel(m_weather, m_settings, owner));
}

AppPickerViewModel *HomeFeature::makeAppPickerViewModel(QObject *owner)
{
    return keptByCpp(new AppPickerViewModel(m_platform.applications,
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation), QLocale(), owner));
}
