#pragma once

#include "features/live/NowPlayingTrack.h"
#include "features/live/PlaybackState.h"
#include "platform/MediaPlayerSnapshot.h"

#include <QUrl>
#include <optional>

// One player's published state, decoded: a value counts only when it is text,
// and a text is cut to what one line can show.
struct PlayerUpdate {
    PlaybackState state = PlaybackState::stopped;
    std::optional<NowPlayingTrack> track; // none without a non-empty title
    QUrl artUrl;

    static PlayerUpdate decode(const MediaPlayerSnapshot &snapshot);
};
