/*
 * Snapshots display mode, island width and expanded content height from settings.
 */
#include "notch/PanelConfiguration.h"

#include "shared/AppSettings.h"

PanelConfiguration PanelConfiguration::from(const AppSettings &settings)
{
    return {settings.displayMode(), {settings.islandWidth(), settings.expandedContentHeight()}};
}
