#pragma once

// Force feedback on the pointing device, given when an island opens.
class HapticsPort {
public:
    virtual ~HapticsPort() = default;

    // The short "alignment" pattern, performed at once.
    virtual void performAlignment() = 0;
};
