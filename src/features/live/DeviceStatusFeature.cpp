/*
 * Bundles the battery, audio output and screen-unlock watchers and registers itself and the
 * battery indicator's view with the island registry as it is built. It then starts or stops each
 * watcher only at that watcher's own start-up or quit step. The battery service it owns is also
 * what every battery view model it makes reads from.
 */
#include "features/live/DeviceStatusFeature.h"

#include "notch/IslandRegistry.h"

#include <QJSEngine>

DeviceStatusFeature::DeviceStatusFeature(
    IslandRegistry &registry, AppSettings &settings, NotchAlertCenter &alerts, Ports ports, QObject *parent)
    : Feature(parent), m_settings(settings), m_battery(ports.power, settings, alerts),
      m_audioOutput(ports.audio, settings, alerts), m_unlockWatcher(ports.sessionLock, settings, alerts)
{
    // The registry learns of the feature here, so the feature must be fully built before any
    // start-up step reaches it.
    registry.addFeature(*this);
    registry.setBatteryIndicatorView(
        QUrl(QStringLiteral("qrc:/Vanto/Features/Live/qml/BatteryIndicatorView.qml")));
}

DeviceStatusFeature *DeviceStatusFeature::create(QQmlEngine *engine, QJSEngine *)
{
    return IslandRegistry::featureFor<DeviceStatusFeature>(engine);
}

void DeviceStatusFeature::startUp(StartUpStep step)
{
    switch (step) {
    case StartUpStep::Battery:
        m_battery.start();
        break;
    case StartUpStep::AudioOutput:
        m_audioOutput.start();
        break;
    case StartUpStep::ScreenUnlock:
        m_unlockWatcher.start();
        break;
    // Steps that belong to other features land here and do nothing.
    default:
        break;
    }
}

void DeviceStatusFeature::quit(QuitStep step)
{
    switch (step) {
    case QuitStep::Battery:
        m_battery.stop();
        break;
    case QuitStep::AudioOutput:
        m_audioOutput.stop();
        break;
    case QuitStep::ScreenUnlock:
        m_unlockWatcher.stop();
        break;
    // Each watcher stops at its own step, independent of the order in which the steps come.
    default:
        break;
    }
}

BatteryViewModel *DeviceStatusFeature::makeBatteryViewModel(QObject *owner)
{
    auto *viewModel = new BatteryViewModel(m_battery, m_settings, owner);
    // C++ ownership keeps the QML garbage collector from deleting the view model, so its lifetime
    // rests with owner, which is passed to its constructor.
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
