#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// One media player on the session, named by the id it publishes itself under
// (for example "spotify", "vlc" or "firefox.instance_1_42"). Instances of the
// same program are different players.
class MediaPlayerApp {
public:
    static std::optional<MediaPlayerApp> fromId(const QString &id);

    const QString &id() const { return m_id; }
    bool isSpotify() const;

    // Refresh asks players in this order: Spotify first, then by id.
    static bool asksBefore(const MediaPlayerApp &a, const MediaPlayerApp &b);

    friend bool operator==(const MediaPlayerApp &, const MediaPlayerApp &) = default;

private:
    explicit MediaPlayerApp(QString id) : m_id(std::move(id)) { }

    QString m_id;
};

inline size_t qHash(const MediaPlayerApp &app, size_t seed = 0)
{
    return qHash(app.id(), seed);
}
