/*
 * Media players in memory. Queries, commands and artwork loads are queued with their callbacks for
 * the test to complete, and icons come from a preset map. publish() and vanish() emit player
 * signals directly. watch() counts calls and sets a flag, but the signals go out whether or not
 * anything is watching.
 */
#pragma once

#include "platform/MediaPlayersPort.h"

#include <QHash>
#include <QList>

// Players in memory. Every answer waits until the test completes it, so tests
// choose the order (and whether it comes at all).
class FakeMediaPlayers final : public MediaPlayersPort {
    Q_OBJECT
public:
    // A pending snapshot query; the test calls done itself, and may never call it.
    struct Query {
        QString player;
        std::function<void(std::optional<MediaPlayerSnapshot>)> done;
    };
    // A recorded command with the callback the test uses to report its outcome.
    struct Sent {
        QString player;
        Command command;
        std::function<void(bool)> done;
    };
    struct ArtworkLoad {
        QUrl url;
        std::function<void(QImage)> done;
    };

    void watch() override
    {
        ++watchCount;
        watching = true;
    }
    void unwatch() override { watching = false; }
    QStringList runningPlayers() const override { return running; }
    void query(const QString &player, std::function<void(std::optional<MediaPlayerSnapshot>)> done) override;
    void send(const QString &player, Command command, std::function<void(bool)> done) override;
    QImage icon(const QString &player) override;
    void loadArtwork(const QUrl &url, std::function<void(QImage)> done) override;
    // Only counts the cancel; loads that were already queued stay in artworkLoads.
    void cancelArtwork() override { ++artworkCancels; }

    void publish(const QString &player, const MediaPlayerSnapshot &snapshot)
    {
        // Emitted regardless of `watching`.
        Q_EMIT playerUpdated(player, snapshot);
    }
    void vanish(const QString &player) { Q_EMIT playerVanished(player); }

    QStringList running;
    QHash<QString, QImage> icons;
    QList<Query> queries;
    QList<Sent> sent;
    QList<ArtworkLoad> artworkLoads;
    QStringList iconRequests;
    int artworkCancels = 0;
    int watchCount = 0;
    bool watching = false;
};
