/*
 * Counts alignment feedback requests instead of producing any.
 */
#pragma once

#include "platform/HapticsPort.h"

class FakeHaptics final : public HapticsPort {
public:
    void performAlignment() override { ++alignments; }

    int alignments = 0;
};
