#pragma once

#include "notch/Feature.h"

// What the delegate starts at launch and stops at quit. LiveAppServices holds
// the real ones: the island manager, and the features, which take part in the
// steps named by Feature.
class AppServices {
public:
    virtual ~AppServices() = default;

    // Start-up.
    virtual void setAccessoryActivationPolicy() = 0;
    virtual void startUp(Feature::StartUpStep step) = 0;
    virtual void startNotchManager() = 0;

    // Quit; none of these may fail, and each is a no-op for a service that never started.
    virtual void stopNotchManager() = 0;
    virtual void quit(Feature::QuitStep step) = 0;

    // The menu's "Check for Updates…".
    virtual void checkForUpdates() = 0;
};
