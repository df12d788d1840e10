#pragma once

#include "app/AppServices.h"

class IslandRegistry;
class NotchManager;
class UpdateController;

// The process's services: each step goes to the update controller and to
// every feature of the registry, in the order they were added.
class LiveAppServices final : public AppServices {
public:
    LiveAppServices(IslandRegistry &registry, NotchManager &notchManager, UpdateController &updates);

    void setAccessoryActivationPolicy() override;
    void startUp(Feature::StartUpStep step) override;
    void startNotchManager() override;

    void stopNotchManager() override;
    void quit(Feature::QuitStep step) override;

    void checkForUpdates() override;

private:
    IslandRegistry &m_registry;
    NotchManager &m_notchManager;
    UpdateController &m_updates;
};
