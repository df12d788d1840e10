#pragma once

#include "platform/MediaPlayersPort.h"
#include "platform/linux/ArtworkLoader.h"
#include "platform/linux/DesktopEntryIcon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>

// Media players that speak MPRIS 2 on the session bus. Players announce only
// what changed; each player's changes are merged into a full snapshot before
// they are passed on. Every D-Bus call is asynchronous.
class MprisMediaPlayers final : public MediaPlayersPort {
    Q_OBJECT
public:
    MprisMediaPlayers(QDBusConnection bus, ArtworkLoader &artwork, QObject *parent = nullptr);

    void watch() override;
    void unwatch() override;
    QStringList runningPlayers() const override;
    void query(const QString &player, std::function<void(std::optional<MediaPlayerSnapshot>)> done) override;
    void send(const QString &player, Command command, std::function<void(bool)> done) override;
    QImage icon(const QString &player) override;
    void loadArtwork(const QUrl &url, std::function<void(QImage)> done) override;
    void cancelArtwork() override;

private Q_SLOTS:
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void onPropertiesChanged(const QDBusMessage &message);
    void onDisconnected();

private:
    struct Player {
        QString owner;
        QVariant status;
        QVariantMap metadata;
        bool baselineKnown = false;
        // Changes that arrived while a full read was under way win over its answer.
        bool statusChanged = false;
        bool metadataChanged = false;
        DesktopEntryIcon icon;
    };

    void call(const QDBusMessage &message, std::function<void(const QDBusMessage &)> onReply);
    void discover();
    void addPlayer(const QString &id, const QString &owner);
    void readState(const QString &id);
    void readDesktopEntry(const QString &id);
    void mergeChanges(const QString &id, const QVariantMap &changed, const QStringList &invalidated);
    MediaPlayerSnapshot snapshotOf(const QVariant &status, const QVariantMap &metadata) const;

    QDBusConnection m_bus;
    ArtworkLoader &m_artwork;
    QHash<QString, Player> m_players;
    bool m_watching = false;
};
