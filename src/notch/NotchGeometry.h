#pragma once

#include "core/Rect.h"
#include "notch/IslandLayout.h"

struct ScreenInfo;

// Every rectangle one island needs on one screen, in global screen coordinates.
// Computed once per screen and layout; a plain value.
struct NotchGeometry {
    NotchGeometry() = default;
    NotchGeometry(const ScreenInfo &screen, const IslandLayout &layout);

    Rect screenFrame;
    bool hasHardwareNotch = false;
    Size notchSize;
    Size openSize;
    Rect notchRect;
    Rect openRect;
    Rect panelFrame;
    Rect notchHitRect;
    Rect openHitRect;

    static constexpr double pseudoNotchWidth = 185;
    static constexpr double minimumSide = 80;
    static constexpr double panelSideMargin = 40;
    static constexpr double panelBottomMargin = 48;

    // The height of the menu bar above the visible frame; where the reported
    // visible frame gives none, or a height no menu bar has, the status bar's
    // thickness stands in (a workarea spanning several monitors can do either).
    static double menuBarHeight(const ScreenInfo &screen);

    friend bool operator==(const NotchGeometry &, const NotchGeometry &) = default;
};
