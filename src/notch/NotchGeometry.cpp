/*
 * Derives one island's rectangles from a screen's metrics and the layout. It uses the hardware
 * notch when the screen reports one; otherwise it places a centered pseudo-notch as tall as the
 * menu bar. From that it builds the wider open rectangle, the panel frame around it and the hit
 * rects. Y grows upward here, so every rectangle hangs from the screen frame's maxY.
 */
#include "notch/NotchGeometry.h"

#include "platform/ScreenInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// std::round rounds halves away from zero, as the layout asks.
double roundToPixels(double value, double scale)
{
    // Snaps to the device pixel grid: 10.3 at scale 2 gives round(20.6) / 2 = 10.5.
    return std::round(value * scale) / scale;
}

double effectiveScale(double scale)
{
    // A scale of 1 or below, including an unset 0, snaps to whole points.
    return scale > 1 ? scale : 1.0;
}

bool hasNotch(const ScreenInfo &screen)
{
    return screen.safeAreaTop > 0 && screen.auxiliaryTopLeftArea && screen.auxiliaryTopRightArea;
}

Rect hardwareNotch(const ScreenInfo &screen, double scale)
{
    const Rect &frame = screen.frame;
    const double leftWidth = screen.auxiliaryTopLeftArea->width;
    const double width = roundToPixels(frame.width - leftWidth - screen.auxiliaryTopRightArea->width, scale);
    const double height = roundToPixels(screen.safeAreaTop, scale);
    const double x = roundToPixels(frame.minX() + leftWidth, scale);
    return {x, frame.maxY() - height, width, height};
}

Rect pseudoNotch(const ScreenInfo &screen, double scale)
{
    const Rect &frame = screen.frame;
    const double height = roundToPixels(NotchGeometry::menuBarHeight(screen), scale);
    const double x = roundToPixels(frame.midX() - NotchGeometry::pseudoNotchWidth / 2, scale);
    return {x, frame.maxY() - height, NotchGeometry::pseudoNotchWidth, height};
}

Rect oneTaller(const Rect &rect)
{
    return {rect.x, rect.y, rect.width, rect.height + 1};
}

}

double NotchGeometry::menuBarHeight(const ScreenInfo &screen)
{
    const double height = screen.frame.maxY() - screen.visibleFrame.maxY();
    // Rejects any height over a quarter of the screen, for example over 270 on a frame 1080 tall.
    const bool plausible = height > 0 && height <= screen.frame.height / 4;
    return plausible ? height : screen.statusBarThickness;
}

NotchGeometry::NotchGeometry(const ScreenInfo &screen, const IslandLayout &layout)
    : screenFrame(screen.frame), hasHardwareNotch(hasNotch(screen))
{
    const double scale = effectiveScale(screen.scale);
    notchRect = hasHardwareNotch ? hardwareNotch(screen, scale) : pseudoNotch(screen, scale);
    notchSize = notchRect.size();

    // Each side spans half the width beyond the notch, rounded up, and is at least 80. For
    // example, openWidth 500 over a notch 185 wide gives ceil(157.5) = 158, for an open width of
    // 501.
    const double side = std::max(minimumSide, std::ceil((layout.openWidth - notchSize.width) * 0.5));
    const double openHeight = std::round(layout.contentHeight) + notchSize.height;
    openRect
        = {notchRect.minX() - side, screenFrame.maxY() - openHeight, notchSize.width + 2 * side, openHeight};
    openSize = openRect.size();

    panelFrame = {openRect.minX() - panelSideMargin, openRect.minY() - panelBottomMargin,
        openRect.width + 2 * panelSideMargin, openRect.height + panelBottomMargin};
    // The hit rects reach one point above the screen's top edge.
    notchHitRect = oneTaller(notchRect);
    openHitRect = oneTaller(openRect);
}
