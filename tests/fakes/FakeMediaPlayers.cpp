/*
 * Requests are only queued with their callbacks; tests complete them through queries, sent and
 * artworkLoads.
 */
#include "fakes/FakeMediaPlayers.h"

void FakeMediaPlayers::query(
    const QString &player, std::function<void(std::optional<MediaPlayerSnapshot>)> done)
{
    queries << Query {player, std::move(done)};
}

void FakeMediaPlayers::send(const QString &player, Command command, std::function<void(bool)> done)
{
    sent << Sent {player, command, std::move(done)};
}

QImage FakeMediaPlayers::icon(const QString &player)
{
    iconRequests << player;
    // A player with no icon set gives a null QImage.
    return icons.value(player);
}

void FakeMediaPlayers::loadArtwork(const QUrl &url, std::function<void(QImage)> done)
{
    artworkLoads << ArtworkLoad {url, std::move(done)};
}
