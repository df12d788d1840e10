/*
 * Takes the artwork when there is some, else the active player's icon, else a placeholder result
 * with a null image. The icon is looked up only when a player exists and comes through the
 * service's cache.
 */
#include "features/live/NowPlayingPicture.h"

#include "features/live/NowPlayingService.h"

NowPlayingPicture NowPlayingPicture::of(NowPlayingService &service)
{
    if (!service.artwork().isNull())
        return {Kind::artwork, service.artwork()};
    if (service.player()) {
        if (QImage icon = service.icon(*service.player()); !icon.isNull())
            return {Kind::icon, icon};
    }
    return {};
}
