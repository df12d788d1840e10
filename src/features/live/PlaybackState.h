#pragma once

// The state one player reports with an update.
enum class PlaybackState { playing, paused, stopped };
