#pragma once

#include "notch/IslandLayout.h"
#include "shared/NotchDisplayMode.h"

class AppSettings;

// What the islands were built from; islands are rebuilt only when it changes.
struct PanelConfiguration {
    NotchDisplayMode displayMode = NotchDisplayMode::mainScreen;
    IslandLayout layout;

    static PanelConfiguration from(const AppSettings &settings);

    friend bool operator==(const PanelConfiguration &, const PanelConfiguration &) = default;
};
