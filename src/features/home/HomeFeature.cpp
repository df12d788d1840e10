#include "features/home/HomeFeature.h"

#include "features/home/AppIconProvider.h"
#include "features/home/AppShortcutsViewModel.h"
#include "features/home/CitySearchViewModel.h"
#include "features/home/HomeViewModel.h"
#include "features/home/SearchViewModel.h"
#include "features/home/WeatherViewModel.h"
#include "notch/IslandRegistry.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {

template <class T> T *keptByCpp(T *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

}

HomeFeature::HomeFeature(IslandRegistry &registry, AppSettings &settings, Clock &clock, Platform platform,
    WeatherEndpoints endpoints, QObject *parent)
    : Feature(parent), m_registry(registry), m_settings(settings), m_clock(clock), m_platform(platform),
      m_weather(settings, platform.http, clock, std::move(endpoints))
{
    registry.addFeature(*this);
    registry.setTabView(NotchTab::Home, QUrl(QStringLiteral("qrc:/Vanto/Features/Home/qml/HomeView.qml")));
    registry.addSettingsSection(QUrl(QStringLiteral("qrc:/Vanto/Features/Home/qml/WeatherSettingsView.qml")));
    registry.addSettingsSection(
        QUrl(QStringLiteral("qrc:/Vanto/Features/Home/qml/AppShortcutsSettingsView.qml")));
}

HomeFeature *HomeFeature::create(QQmlEngine *engine, QJSEngine *)
{
    if (!engine->imageProvider(QLatin1String(AppIconProvider::id)))
        engine->addImageProvider(QLatin1String(AppIconProvider::id), new AppIconProvider);
    return IslandRegistry::featureFor<HomeFeature>(engine);
}

HomeViewModel *HomeFeature::makeHomeViewModel(QObject *owner)
{
    const HomeViewModel::Cards cards {m_registry.homeCardView(IslandRegistry::HomeCard::Calendar),
        m_registry.homeCardView(IslandRegistry::HomeCard::NowPlaying)};
    return keptByCpp(new HomeViewModel(m_clock, m_settings, cards, QLocale(), owner));
}

WeatherViewModel *HomeFeature::makeWeatherViewModel(QObject *owner)
{
    return keptByCpp(new WeatherViewModel(
        m_weather, m_settings, m_platform.reduceMotion, [this] { m_registry.openSettingsWindow(); }, owner));
}

SearchViewModel *HomeFeature::makeSearchViewModel(QObject *owner)
{
    return keptByCpp(new SearchViewModel(m_settings, m_platform.workspace, owner));
}

AppShortcutsViewModel *HomeFeature::makeAppShortcutsViewModel(QObject *owner)
{
    return keptByCpp(new AppShortcutsViewModel(m_settings, m_platform.launcher, QLocale(), owner));
}

CitySearchViewModel *HomeFeature::makeCitySearchViewModel(QObject *owner)
{
    return keptByCpp(new CitySearchViewModel(m_weather, m_settings, owner));
}

AppPickerViewModel *HomeFeature::makeAppPickerViewModel(QObject *owner)
{
    return keptByCpp(new AppPickerViewModel(
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation), QLocale(), owner));
}
