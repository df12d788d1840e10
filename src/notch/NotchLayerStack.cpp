#include "notch/NotchLayerStack.h"

namespace {

using Layer = NotchLayerStyle::Layer;
using Entry = NotchLayerStack::Entry;

// Black; while open, the tint and the border over it.
QList<Entry> themed(bool isExpanded)
{
    if (!isExpanded)
        return {{Layer::black}};
    return {{Layer::black}, {Layer::tint}, {Layer::border}};
}

// The glass and its darkening when shown; the black band at the camera
// housing; the edge while open; solid black while closed.
QList<Entry> glass(bool isExpanded, bool showsGlass)
{
    QList<Entry> entries;
    if (showsGlass)
        entries << Entry {Layer::glass} << Entry {Layer::black, 0.28};
    entries << Entry {Layer::glassTopBand};
    if (isExpanded)
        entries << Entry {Layer::glassBorder};
    else
        entries << Entry {Layer::black};
    return entries;
}

}

NotchLayerStack NotchLayerStack::forIsland(NotchTheme theme, bool isExpanded, bool showsGlass)
{
    return {theme == NotchTheme::liquidGlass ? glass(isExpanded, showsGlass) : themed(isExpanded)};
}
