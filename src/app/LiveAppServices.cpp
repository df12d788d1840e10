#include "app/LiveAppServices.h"

#include "notch/IslandRegistry.h"
#include "notch/NotchManager.h"
#include "settings/UpdateController.h"

LiveAppServices::LiveAppServices(
    IslandRegistry &registry, NotchManager &notchManager, UpdateController &updates)
    : m_registry(registry), m_notchManager(notchManager), m_updates(updates)
{
}

// Nothing to do on Linux: the island panels are dock windows that never reach a
// taskbar, and there is no application menu bar to hide.
void LiveAppServices::setAccessoryActivationPolicy() { }

void LiveAppServices::startUp(Feature::StartUpStep step)
{
    if (step == Feature::StartUpStep::UpdateController)
        m_updates.start();
    for (Feature *feature : m_registry.features())
        feature->startUp(step);
}

void LiveAppServices::startNotchManager()
{
    m_notchManager.start();
}

void LiveAppServices::stopNotchManager()
{
    m_notchManager.stop();
}

void LiveAppServices::quit(Feature::QuitStep step)
{
    for (Feature *feature : m_registry.features())
        feature->quit(step);
}

void LiveAppServices::checkForUpdates()
{
    m_updates.checkNow();
}
