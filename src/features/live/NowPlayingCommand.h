#pragma once

// The transport commands the now-playing card sends to the active player.
enum class NowPlayingCommand { playPause, nextTrack, previousTrack };
