/*
 * Computes the preview island's size and its scale into the preview from two setting values, in
 * one pure call.
 */
#include "settings/IslandPreviewGeometry.h"

#include <algorithm>
#include <cmath>

IslandPreviewGeometry IslandPreviewGeometry::of(double islandWidth, double expandedContentHeight)
{
    IslandPreviewGeometry geometry;
    geometry.width = islandWidth;
    // std::round rounds halves away from zero.
    geometry.height = std::round(expandedContentHeight) + notchBandHeight;
    // The scale only shrinks: a 600-wide island gives 0.7, a 300-wide one stays at 1; a width of
    // zero or less keeps 1 instead of dividing.
    geometry.scale = islandWidth > 0 ? std::min(previewWidth / islandWidth, 1.0) : 1.0;
    geometry.scaledWidth = geometry.width * geometry.scale;
    geometry.scaledHeight = (geometry.height + backdropBelow) * geometry.scale;
    return geometry;
}
