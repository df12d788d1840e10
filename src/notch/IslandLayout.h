#pragma once

// The two numbers from the settings that the open island is made from.
struct IslandLayout {
    double openWidth = 0;
    double contentHeight = 0;
    friend bool operator==(const IslandLayout &, const IslandLayout &) = default;
};
