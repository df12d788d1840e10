#pragma once

#include "core/Clock.h"
#include "features/live/MediaPlayerApp.h"
#include "features/live/NowPlayingCommand.h"
#include "features/live/NowPlayingTrack.h"
#include "features/live/PlayerUpdate.h"
#include "platform/MediaPlayersPort.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QVariant>
#include <optional>

// The one source of what the session's media players are playing: the active
// player, its track, whether it plays, and the track's artwork.
class NowPlayingService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant track READ trackValue NOTIFY trackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(QString player READ playerId NOTIFY playerChanged)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)

public:
    // How long refresh waits for one player's answer before asking the next.
    static constexpr double refreshAnswerSeconds = 3;

    NowPlayingService(MediaPlayersPort &players, Clock &clock, QObject *parent = nullptr);

    void start();
    void stop();
    Q_INVOKABLE void refresh();
    void send(NowPlayingCommand command);
    QImage icon(const MediaPlayerApp &app);

    const std::optional<NowPlayingTrack> &track() const { return m_track; }
    bool isPlaying() const { return m_isPlaying; }
    const std::optional<MediaPlayerApp> &player() const { return m_player; }
    QImage artwork() const { return m_artwork; }
    bool isRefreshing() const { return m_isRefreshing; }

Q_SIGNALS:
    void trackChanged();
    void isPlayingChanged();
    void playerChanged();
    void artworkChanged();

private:
    QVariant trackValue() const;
    QString playerId() const;

    void onPlayerUpdated(const QString &id, const MediaPlayerSnapshot &snapshot);
    void onPlayerVanished(const QString &id);
    void apply(const MediaPlayerApp &app, const PlayerUpdate &update);
    void changeTrack(const NowPlayingTrack &track, const QUrl &artUrl);
    void fetchArtwork(const QUrl &url);
    void cancelArtwork();

    void askNextPlayer();
    void onRefreshAnswer(
        const MediaPlayerApp &app, quint64 updatesBefore, const std::optional<MediaPlayerSnapshot> &snapshot);
    void finishRefresh();

    void setTrack(const std::optional<NowPlayingTrack> &track);
    void setIsPlaying(bool isPlaying);
    void setPlayer(const std::optional<MediaPlayerApp> &player);
    void setArtwork(const QImage &artwork);

    MediaPlayersPort &m_players;
    Clock &m_clock;

    std::optional<NowPlayingTrack> m_track;
    bool m_isPlaying = false;
    std::optional<MediaPlayerApp> m_player;
    QImage m_artwork;

    QUrl m_artworkUrl; // where the current artwork comes from
    quint64 m_artworkFetch = 0; // the pending fetch; 0 when none
    quint64 m_lastFetch = 0;
    bool m_watching = false;
    QHash<MediaPlayerApp, QImage> m_iconCache;
    // Updates seen per player, so an answer older than the player's last
    // update is not applied over it.
    QHash<MediaPlayerApp, quint64> m_updateCounts;

    bool m_isRefreshing = false;
    QList<MediaPlayerApp> m_playersToAsk;
    quint64 m_refreshStep = 0;
    Clock::TaskId m_refreshDeadline = 0;
};
