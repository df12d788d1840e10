/*
 * Follows one active player through the port's update and vanish signals, loads the track's
 * artwork asynchronously, and on request asks running players one at a time to recover a track.
 * Pending async work carries a number: the fetch number, the refresh step or a player's update
 * count. A late callback whose number no longer matches is dropped. start and stop pair the
 * connections with watch and unwatch, and the setters emit only on a real change.
 */
#include "features/live/NowPlayingService.h"

#include <QPointer>
#include <algorithm>

namespace {

// Only https addresses with a host and file addresses with a path are loaded; any other scheme
// leaves the placeholder.
bool isLoadable(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return !url.host().isEmpty();
    return url.scheme() == QLatin1String("file") && !url.path().isEmpty();
}

MediaPlayersPort::Command portCommand(NowPlayingCommand command)
{
    switch (command) {
    case NowPlayingCommand::playPause:
        return MediaPlayersPort::Command::playPause;
    case NowPlayingCommand::nextTrack:
        return MediaPlayersPort::Command::next;
    case NowPlayingCommand::previousTrack:
        // Breaking out lets the return after the switch also cover any value outside the three
        // cases.
        break;
    }
    return MediaPlayersPort::Command::previous;
}

}

NowPlayingService::NowPlayingService(MediaPlayersPort &players, Clock &clock, QObject *parent)
    : QObject(parent), m_players(players), m_clock(clock)
{
}

void NowPlayingService::start()
{
    // Repeated starts do nothing, so the signals are never connected twice.
    if (m_watching)
        return;
    m_watching = true;
    connect(&m_players, &MediaPlayersPort::playerUpdated, this, &NowPlayingService::onPlayerUpdated);
    connect(&m_players, &MediaPlayersPort::playerVanished, this, &NowPlayingService::onPlayerVanished);
    m_players.watch();
}

void NowPlayingService::stop()
{
    if (!m_watching)
        return;
    m_watching = false;
    // Drops every connection from the port to this service in one call.
    disconnect(&m_players, nullptr, this, nullptr);
    m_players.unwatch();
}

void NowPlayingService::onPlayerUpdated(const QString &id, const MediaPlayerSnapshot &snapshot)
{
    // Ids that fromId rejects, namely empty ones, are ignored.
    if (const auto app = MediaPlayerApp::fromId(id))
        apply(*app, PlayerUpdate::decode(snapshot));
}

// A player that quits stops, so its track never outlives it.
void NowPlayingService::onPlayerVanished(const QString &id)
{
    if (const auto app = MediaPlayerApp::fromId(id))
        apply(*app, PlayerUpdate {});
}

// The rule between players: playing always wins, a paused player only counts
// when no other one is active, and only the active player can stop.
void NowPlayingService::apply(const MediaPlayerApp &app, const PlayerUpdate &update)
{
    // Every update is counted, even one ignored below, so a refresh answer or toggle rollback that
    // began before it sees the count move and backs off.
    ++m_updateCounts[app];
    switch (update.state) {
    case PlaybackState::playing:
        break;
    case PlaybackState::paused:
        // Example: with vlc active, a paused update from spotify is ignored; with no active player
        // it makes spotify active but not playing.
        if (m_player && *m_player != app)
            return;
        break;
    case PlaybackState::stopped:
        // The artwork address is cleared too, so the next track fetches its artwork even if its
        // address matches the old one.
        if (m_player != app)
            return;
        setPlayer(std::nullopt);
        setIsPlaying(false);
        setTrack(std::nullopt);
        cancelArtwork();
        m_artworkUrl.clear();
        setArtwork({});
        return;
    }
    setPlayer(app);
    setIsPlaying(update.state == PlaybackState::playing);
    // An update without a track keeps the current track, even when the active player just changed.
    if (update.track)
        changeTrack(*update.track, update.artUrl);
}

// The artwork belongs to title and artist: an album-only change keeps it (and a
// fetch still under way). A new art address for the same track fetches again,
// since players often publish the title first and the artwork a moment later.
void NowPlayingService::changeTrack(const NowPlayingTrack &track, const QUrl &artUrl)
{
    // Example: same title and artist, new album, same art address keeps the artwork; the same
    // track with a new address fetches again.
    const bool changed = !m_track || m_track->title != track.title || m_track->artist != track.artist;
    setTrack(track);
    if (!changed && artUrl == m_artworkUrl)
        return;
    cancelArtwork();
    setArtwork({});
    m_artworkUrl = artUrl;
    if (isLoadable(artUrl))
        fetchArtwork(artUrl);
}

void NowPlayingService::fetchArtwork(const QUrl &url)
{
    // Numbers start at 1, so 0 can mean no fetch. Each fetch replaces the pending one, and only
    // the callback carrying the latest number may set the image.
    const quint64 fetch = ++m_lastFetch;
    m_artworkFetch = fetch;
    m_players.loadArtwork(url, [self = QPointer(this), fetch](QImage image) {
        // The QPointer covers a service destroyed before the port answers.
        if (!self || self->m_artworkFetch != fetch)
            return;
        self->m_artworkFetch = 0;
        self->setArtwork(image);
    });
}

// The players stop the superseded work too, so nobody reads or decodes a
// picture that can no longer be shown.
void NowPlayingService::cancelArtwork()
{
    // With nothing pending, the port is not asked to cancel.
    if (m_artworkFetch == 0)
        return;
    m_artworkFetch = 0;
    m_players.cancelArtwork();
}

void NowPlayingService::refresh()
{
    // Refresh only looks for a track when there is none, and never runs twice at once.
    if (m_track || m_isRefreshing)
        return;
    m_playersToAsk.clear();
    for (const QString &id : m_players.runningPlayers()) {
        if (const auto app = MediaPlayerApp::fromId(id))
            m_playersToAsk << *app;
    }
    if (m_playersToAsk.isEmpty())
        return;
    // Sorting puts Spotify first, so a playing Spotify ends the refresh before the others are
    // asked.
    std::sort(m_playersToAsk.begin(), m_playersToAsk.end(), &MediaPlayerApp::asksBefore);
    m_isRefreshing = true;
    askNextPlayer();
}

// One player at a time; a player that does not answer in time is skipped.
void NowPlayingService::askNextPlayer()
{
    if (m_playersToAsk.isEmpty()) {
        finishRefresh();
        return;
    }
    const MediaPlayerApp app = m_playersToAsk.takeFirst();
    // Each ask gets a new step, and both the deadline and the answer check it. Whichever arrives
    // second finds the step moved on and does nothing.
    const quint64 step = ++m_refreshStep;
    // The count taken now lets the answer tell whether a live update overtook the query.
    const quint64 updatesBefore = m_updateCounts.value(app);
    m_refreshDeadline = m_clock.schedule(refreshAnswerSeconds, this, [this, step] {
        if (step == m_refreshStep) {
            m_refreshDeadline = 0;
            askNextPlayer();
        }
    });
    m_players.query(app.id(), [self = QPointer(this), step, app, updatesBefore](auto snapshot) {
        if (self && step == self->m_refreshStep)
            self->onRefreshAnswer(app, updatesBefore, snapshot);
    });
}

void NowPlayingService::onRefreshAnswer(
    const MediaPlayerApp &app, quint64 updatesBefore, const std::optional<MediaPlayerSnapshot> &snapshot)
{
    m_clock.cancel(m_refreshDeadline);
    m_refreshDeadline = 0;
    // If the player sent a live update while the query was in flight, the answer is stale and
    // skipped.
    const bool current = m_updateCounts.value(app) == updatesBefore;
    if (snapshot && current) {
        const PlayerUpdate update = PlayerUpdate::decode(*snapshot);
        // A stopped answer is never applied, so refresh cannot clear what is already shown.
        if (update.state != PlaybackState::stopped)
            apply(app, update);
    }
    // Only a playing active player ends the search; after a paused one the remaining players are
    // still asked, and a later playing one takes over.
    if (m_player == app && m_isPlaying)
        finishRefresh();
    else
        askNextPlayer();
}

void NowPlayingService::finishRefresh()
{
    // Bumping the step makes any outstanding deadline or answer find a stale step.
    ++m_refreshStep;
    m_playersToAsk.clear();
    m_isRefreshing = false;
}

void NowPlayingService::send(NowPlayingCommand command)
{
    if (!m_player)
        return;
    const MediaPlayerApp app = *m_player;
    const bool toggles = command == NowPlayingCommand::playPause;
    if (toggles) {
        // The flip shows at once, before the player reports its state, and emits even though
        // setIsPlaying is bypassed.
        m_isPlaying = !m_isPlaying;
        Q_EMIT isPlayingChanged();
    }
    const quint64 updatesBefore = m_updateCounts.value(app);
    // A toggle the player never received is taken back, unless the player
    // has reported its real state since.
    m_players.send(
        app.id(), portCommand(command), [self = QPointer(this), app, toggles, updatesBefore](bool delivered) {
            // The rollback applies only to an undelivered play/pause, while the same player is
            // active and has sent no update since.
            if (!self || delivered || !toggles || self->m_player != app
                || self->m_updateCounts.value(app) != updatesBefore)
                return;
            self->setIsPlaying(!self->m_isPlaying);
        });
}

QImage NowPlayingService::icon(const MediaPlayerApp &app)
{
    // Only non-null icons are cached, so a player without an icon is asked again on the next call.
    if (const auto cached = m_iconCache.constFind(app); cached != m_iconCache.constEnd())
        return *cached;
    const QImage image = m_players.icon(app.id());
    if (!image.isNull())
        m_iconCache.insert(app, image);
    return image;
}

QVariant NowPlayingService::trackValue() const
{
    return m_track ? QVariant::fromValue(*m_track) : QVariant();
}

QString NowPlayingService::playerId() const
{
    return m_player ? m_player->id() : QString();
}

void NowPlayingService::setTrack(const std::optional<NowPlayingTrack> &track)
{
    if (m_track == track)
        return;
    m_track = track;
    Q_EMIT trackChanged();
}

void NowPlayingService::setIsPlaying(bool isPlaying)
{
    if (m_isPlaying == isPlaying)
        return;
    m_isPlaying = isPlaying;
    Q_EMIT isPlayingChanged();
}

void NowPlayingService::setPlayer(const std::optional<MediaPlayerApp> &player)
{
    if (m_player == player)
        return;
    m_player = player;
    Q_EMIT playerChanged();
}

void NowPlayingService::setArtwork(const QImage &artwork)
{
    // Comparing cache keys means a new image with the same pixels still counts as a change.
    if (m_artwork.cacheKey() == artwork.cacheKey())
        return;
    m_artwork = artwork;
    Q_EMIT artworkChanged();
}
