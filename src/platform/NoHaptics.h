#pragma once

#include "platform/HapticsPort.h"

// For desktops whose pointing devices offer no feedback to applications.
class NoHaptics final : public HapticsPort {
public:
    void performAlignment() override { }
};
