#pragma once

#include <QMetaType>
#include <QVariant>

// Everything one player has published so far, values exactly as it sent them
// (a value may be missing or of an unexpected type). The artist may be a text
// or a list of texts.
struct MediaPlayerSnapshot {
    QVariant playbackStatus; // "Playing", "Paused", "Stopped"
    QVariant title;
    QVariant artist;
    QVariant album;
    QVariant artUrl;
};

Q_DECLARE_METATYPE(MediaPlayerSnapshot)
