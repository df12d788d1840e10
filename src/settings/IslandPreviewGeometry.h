#pragma once

// The settings preview of the open island: an island of `width` by `height`
// over a strip of backdrop, scaled by `scale` so it is never wider than the
// preview; `scaledWidth` by `scaledHeight` is the picture it gives.
struct IslandPreviewGeometry {
    static constexpr double previewWidth = 420;
    static constexpr double notchBandHeight = 32;
    static constexpr double backdropBelow = 28;

    double width = 0;
    double height = 0;
    double scale = 1;
    double scaledWidth = 0;
    double scaledHeight = 0;

    static IslandPreviewGeometry of(double islandWidth, double expandedContentHeight);
};
