/*
 * Members are built in the order they are declared, and each one takes only members declared
 * before it. The clock feeds the alert center and the view model, and the compact model takes the
 * settings, the alerts, the registry and the island view model. Moving a member above one it
 * depends on would hand it an object that has not been constructed yet.
 */
#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakeDefaultsStore.h"
#include "fakes/FakeReduceMotion.h"
#include "notch/CompactActivityModel.h"
#include "notch/IslandRegistry.h"
#include "notch/NotchAlertCenter.h"
#include "notch/NotchViewModel.h"
#include "shared/AppSettings.h"

// One island's view model and compact item over in-memory settings and time.
struct CompactIsland {
    FakeClock clock;
    FakeReduceMotion motion;
    FakeDefaultsStore defaults;
    AppSettings settings {defaults, false};
    NotchAlertCenter alerts {clock};
    IslandRegistry registry;
    NotchViewModel island {clock, motion};
    CompactActivityModel compact {settings, alerts, registry, island};
};
