#pragma once

#include <QImage>

class NowPlayingService;

// The picture of the playing track: its artwork, else the active player's
// icon, else a placeholder (a null image) that the views draw themselves.
struct NowPlayingPicture {
    enum class Kind { artwork, icon, placeholder };

    Kind kind = Kind::placeholder;
    QImage image;

    static NowPlayingPicture of(NowPlayingService &service);
};
