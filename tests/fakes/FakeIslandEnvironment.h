/*
 * Bundles the fakes an island needs and builds an IslandEnvironment over them. Its panel factory
 * makes FakeIslandPanels placed at the requested frame and counts how many it made.
 */
#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeHaptics.h"
#include "fakes/FakeIslandPanel.h"
#include "fakes/FakePointerMonitor.h"
#include "fakes/FakeReduceMotion.h"
#include "fakes/FakeSessionLock.h"
#include "notch/IslandEnvironment.h"
#include "shared/AppSettings.h"

// Everything an island needs, in memory; panels are FakeIslandPanels.
struct FakeIslandEnvironment {
    FakeClock clock;
    FakeDefaultsStore store;
    // Declared after `store`, so the store it is built from is constructed first; reordering these
    // members would break that.
    AppSettings settings {store, false};
    FakeReduceMotion reduceMotion;
    FakeHaptics haptics;
    FakePointerMonitor pointer;
    FakeSessionLock sessionLock;
    int panelsMade = 0;

    // The panel factory captures this, so the environment must not be used after this struct is
    // gone.
    IslandEnvironment environment()
    {
        return {clock, settings, reduceMotion, haptics, pointer, sessionLock,
            [this](NotchViewModel &, const Rect &frame) -> std::unique_ptr<IslandPanel> {
                auto panel = std::make_unique<FakeIslandPanel>();
                panel->frame = frame;
                ++panelsMade;
                return panel;
            }};
    }
};
