#pragma once

#include "notch/NotchLayerStyle.h"

#include <QList>

// The layers of the island's background that its theme and state show, back
// to front, each at its opacity. A layer at opacity 0 is left out, so nothing
// is drawn for it.
struct NotchLayerStack {
    struct Entry {
        NotchLayerStyle::Layer layer;
        double opacity = 1;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    QList<Entry> entries;

    static NotchLayerStack forIsland(NotchTheme theme, bool isExpanded, bool showsGlass);
};
