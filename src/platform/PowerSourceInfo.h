#pragma once

#include <optional>

// One power source as the system reports it; a value it does not know is absent.
struct PowerSourceInfo {
    bool isInternalBattery = false;
    std::optional<double> currentCapacity;
    std::optional<double> maxCapacity;
    std::optional<bool> isCharging;
    // Drawing from an external supply (the adapter), charging or not.
    bool isOnACPower = false;

    friend bool operator==(const PowerSourceInfo &, const PowerSourceInfo &) = default;
};
