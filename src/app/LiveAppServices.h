#pragma once

#include "app/AppServices.h"

class IslandRegistry;
class NotchManager;

// The process's services: each step goes to every feature of the registry, in
// the order they were added.
class LiveAppServices final : public AppServices {
public:
    LiveAppServices(IslandRegistry &registry, NotchManager &notchManager);

    void setAccessoryActivationPolicy() override;
    void startUp(Feature::StartUpStep step) override;
    void startNotchManager() override;

    void stopNotchManager() override;
    void quit(Feature::QuitStep step) override;

    void checkForUpdates() override;

private:
    IslandRegistry &m_registry;
    NotchManager &m_notchManager;
};
