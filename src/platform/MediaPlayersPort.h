#pragma once

#include "platform/MediaPlayerSnapshot.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The media players running in the session, each named by a stable id.
// Every answer arrives later on the main thread; nothing here blocks.
class MediaPlayersPort : public QObject {
    Q_OBJECT
public:
    enum class Command { playPause, next, previous };

    using QObject::QObject;

    // While watching, every change a player publishes comes as playerUpdated
    // with that player's complete snapshot, and a player that quits as playerVanished.
    virtual void watch() = 0;
    virtual void unwatch() = 0;

    virtual QStringList runningPlayers() const = 0;
    // The player's current snapshot, or nothing when it does not answer.
    virtual void query(const QString &player, std::function<void(std::optional<MediaPlayerSnapshot>)> done)
        = 0;
    virtual void send(const QString &player, Command command, std::function<void(bool delivered)> done) = 0;
    // The player application's icon; a null image when it has none (yet).
    virtual QImage icon(const QString &player) = 0;
    // Only file and https addresses are read; a null image for anything that
    // fails, is too large or is not an image. The newest load wins: once a
    // later load or cancelArtwork supersedes it, done never runs.
    virtual void loadArtwork(const QUrl &url, std::function<void(QImage)> done) = 0;
    virtual void cancelArtwork() = 0;

Q_SIGNALS:
    void playerUpdated(const QString &player, const MediaPlayerSnapshot &snapshot);
    void playerVanished(const QString &player);
};
