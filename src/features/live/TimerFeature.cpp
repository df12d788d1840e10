/*
 * Builds the timer service and the compact source that watches it. It then registers itself, the
 * Timer tab, the timer settings section and the compact side view with the island registry. QML
 * reaches it as a singleton through the registry and asks it for view models.
 */
#include "features/live/TimerFeature.h"

#include "notch/IslandRegistry.h"

#include <QJSEngine>

// m_compactSource is built from m_service, so it must stay declared after m_service for the
// service to exist first.
TimerFeature::TimerFeature(IslandRegistry &registry, Clock &clock, AppSettings &settings,
    NotchAlertCenter &alerts, SoundPort &sound, QObject *parent)
    : Feature(parent), m_clock(clock), m_service(clock, settings, alerts, sound),
      m_compactSource(m_service, registry.compactSources())
{
    registry.addFeature(*this);
    registry.setTabView(NotchTab::Timer, QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/TimerView.qml")));
    registry.addSettingsSection(IslandRegistry::SettingsSection::Timer,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/TimerSettingsSection.qml")));
    registry.setCompactSideView(CompactActivity::Kind::Timer,
        QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/TimerCompactView.qml")));
}

TimerFeature *TimerFeature::create(QQmlEngine *engine, QJSEngine *)
{
    // The singleton is looked up in the registry for this engine, not created here.
    return IslandRegistry::featureFor<TimerFeature>(engine);
}

TimerViewModel *TimerFeature::makeViewModel(QObject *owner)
{
    auto *viewModel = new TimerViewModel(m_service, m_clock, owner);
    // The `owner` parent deletes the view model, and C++ ownership keeps the JS engine from also
    // collecting it.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
