/*
 * Tracks MPRIS players on the given bus. watch() subscribes to the bus's NameOwnerChanged signal,
 * to PropertiesChanged at the MPRIS object path from any sender, and to the local Disconnected
 * signal, then lists the players already running. Each player is keyed by its id (its bus name
 * without the prefix) and stores the unique name of its owner. Late answers are dropped when they
 * were asked of a different owner. readState() fetches a player's full state and mergeChanges()
 * folds in the signals, and both emit playerUpdated with a complete snapshot. query() and send()
 * are one-off calls; icons and artwork go through the ArtworkLoader.
 */
#include "platform/linux/MprisMediaPlayers.h"
#include "platform/linux/DBusProperties.h"

#include "LayerLog.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QIcon>

namespace {

const QString namePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
// Sent by the D-Bus library itself when the connection to the bus is lost.
const QString localPath = QStringLiteral("/org/freedesktop/DBus/Local");
const QString localInterface = QStringLiteral("org.freedesktop.DBus.Local");
const QString disconnected = QStringLiteral("Disconnected");
constexpr int callTimeoutMs = 5000;

// playerctld republishes whichever player is active under its own name.
QString idOf(const QString &busName)
{
    // An empty id makes every caller skip the name.
    if (!busName.startsWith(namePrefix))
        return {};
    const QString id = busName.mid(namePrefix.size());
    // The playerctld name is skipped, so the player it republishes is listed only under its own
    // name.
    return id == QLatin1String("playerctld") ? QString() : id;
}

QString busNameOf(const QString &id)
{
    return namePrefix + id;
}

// Values as plain Qt types; containers this system does not read become invalid.
QVariant plain(const QVariant &value)
{
    // Recursion strips any number of nested variants. Example: a variant holding a variant holding
    // a string gives the string.
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    // Strings, numbers and other plain values pass through unchanged.
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return value;
    const auto argument = value.value<QDBusArgument>();
    // Only string arrays, such as xesam:artist, survive as a QStringList. Any other container,
    // such as an a{sv}, becomes an invalid QVariant.
    if (argument.currentSignature() == QLatin1String("as"))
        return qdbus_cast<QStringList>(argument);
    return {};
}

QVariantMap dictionaryOf(const QVariant &value)
{
    // Only one level of variant is stripped here. Anything but an a{sv} dictionary gives an empty
    // map.
    const QVariant unwrapped
        = value.userType() == qMetaTypeId<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    if (unwrapped.userType() != qMetaTypeId<QDBusArgument>())
        return {};
    const auto argument = unwrapped.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sv}"))
        return {};
    return qdbus_cast<QVariantMap>(argument);
}

QVariantMap metadataOf(const QVariant &value)
{
    QVariantMap metadata = dictionaryOf(value);
    // Each value is turned into a plain type in place, so a snapshot holds no D-Bus wrapper types.
    for (auto it = metadata.begin(); it != metadata.end(); ++it)
        it.value() = plain(it.value());
    return metadata;
}

QVariantMap propertiesOf(const QDBusMessage &reply)
{
    // An error reply, or one without arguments, gives an empty map, so every snapshot field is
    // invalid.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return dictionaryOf(reply.arguments().constFirst());
}

QString methodOf(MediaPlayersPort::Command command)
{
    switch (command) {
    case MediaPlayersPort::Command::playPause:
        return QStringLiteral("PlayPause");
    case MediaPlayersPort::Command::next:
        return QStringLiteral("Next");
    case MediaPlayersPort::Command::previous:
        // Previous leaves the switch and uses the return below it, as does any value outside the
        // enum, so every path returns a method name.
        break;
    }
    return QStringLiteral("Previous");
}

}

MprisMediaPlayers::MprisMediaPlayers(QDBusConnection bus, ArtworkLoader &artwork, QObject *parent)
    : MediaPlayersPort(parent), m_bus(std::move(bus)), m_artwork(artwork)
{
}

void MprisMediaPlayers::watch()
{
    // Repeated calls do nothing until unwatch().
    if (m_watching)
        return;
    m_watching = true;
    m_bus.connect(busService, busPath, busService, QStringLiteral("NameOwnerChanged"), this,
        SLOT(onNameOwnerChanged(QString, QString, QString)));
    // An empty service matches every sender. onPropertiesChanged then keeps only the senders that
    // own a known player.
    m_bus.connect(QString(), objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QDBusMessage)));
    m_bus.connect(QString(), localPath, localInterface, disconnected, this, SLOT(onDisconnected()));
    discover();
}

void MprisMediaPlayers::unwatch()
{
    if (!m_watching)
        return;
    m_watching = false;
    m_bus.disconnect(busService, busPath, busService, QStringLiteral("NameOwnerChanged"), this,
        SLOT(onNameOwnerChanged(QString, QString, QString)));
    m_bus.disconnect(QString(), objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QDBusMessage)));
    m_bus.disconnect(QString(), localPath, localInterface, disconnected, this, SLOT(onDisconnected()));
    // Players are forgotten here without any playerVanished.
    m_players.clear();
}

QStringList MprisMediaPlayers::runningPlayers() const
{
    // QHash gives its keys in no fixed order.
    return m_players.keys();
}

void MprisMediaPlayers::call(const QDBusMessage &message, std::function<void(const QDBusMessage &)> onReply)
{
    // The time-out turns a hung player into an error reply after five seconds. onReply is called
    // for error replies as well.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, onReply = std::move(onReply)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // Players come and go and some answer badly: worth a trace, not a warning.
        if (reply.type() == QDBusMessage::ErrorMessage)
            qCDebug(layerLog, "A media player did not answer: %s", qPrintable(reply.errorMessage()));
        onReply(reply);
    });
}

void MprisMediaPlayers::discover()
{
    const auto listNames
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("ListNames"));
    call(listNames, [this](const QDBusMessage &reply) {
        // An answer that arrives after unwatch() is ignored.
        if (!m_watching || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        for (const QString &name : reply.arguments().constFirst().toStringList()) {
            const QString id = idOf(name);
            if (id.isEmpty())
                continue;
            // The owner's unique name is what PropertiesChanged reports as its sender, and that is
            // how signals are matched to players.
            auto getOwner = QDBusMessage::createMethodCall(
                busService, busPath, busService, QStringLiteral("GetNameOwner"));
            getOwner << name;
            call(getOwner, [this, id](const QDBusMessage &owner) {
                // NameOwnerChanged may have added the player while this call was under way. The
                // check keeps that newer entry.
                if (m_watching && owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
                    && !m_players.contains(id))
                    addPlayer(id, owner.arguments().constFirst().toString());
            });
        }
    });
}

void MprisMediaPlayers::onNameOwnerChanged(
    const QString &name, const QString &oldOwner, const QString &newOwner)
{
    const QString id = idOf(name);
    if (id.isEmpty())
        return;
    // A change of owner (both names non-empty) reports the old player as gone and then adds the
    // new one. A name that is freed (new owner empty) is only removed.
    if (!oldOwner.isEmpty() && m_players.remove(id))
        Q_EMIT playerVanished(id);
    if (!newOwner.isEmpty())
        addPlayer(id, newOwner);
}

// Without a bus every player is out of reach, as if each had quit.
void MprisMediaPlayers::onDisconnected()
{
    // The keys are copied and the map is cleared first, so anyone receiving playerVanished already
    // finds the player gone.
    const QStringList ids = m_players.keys();
    m_players.clear();
    for (const QString &id : ids)
        Q_EMIT playerVanished(id);
}

// A player found at start or started later is announced with its full state,
// so one already playing shows at once.
void MprisMediaPlayers::addPlayer(const QString &id, const QString &owner)
{
    Player player;
    player.owner = owner;
    // insert replaces any entry with the same id, including its flags and icon.
    m_players.insert(id, player);
    readState(id);
    readDesktopEntry(id);
}

// Changes merge into the snapshot this read answers; those that arrive while it
// is under way win over its answer.
void MprisMediaPlayers::readState(const QString &id)
{
    // Clearing the flags marks the start of this read. Any change merged after this point wins
    // over the read's answer.
    Player &player = m_players[id];
    player.statusChanged = player.metadataChanged = false;
    auto getAll = QDBusMessage::createMethodCall(
        busNameOf(id), objectPath, propertiesInterface, QStringLiteral("GetAll"));
    getAll << playerInterface;
    // The owner is captured, so an answer for a player whose name has since passed to another
    // process is dropped.
    call(getAll, [this, id, owner = player.owner](const QDBusMessage &reply) {
        const auto found = m_players.find(id);
        if (found == m_players.end() || found->owner != owner)
            return;
        const QVariantMap properties = propertiesOf(reply);
        // Example: new Metadata arrives by signal before this GetAll answers. metadataChanged is
        // then set, so the older metadata in the answer is ignored, while its PlaybackStatus is
        // still taken.
        if (!found->statusChanged)
            found->status = plain(properties.value(QStringLiteral("PlaybackStatus")));
        if (!found->metadataChanged)
            found->metadata = metadataOf(properties.value(QStringLiteral("Metadata")));
        // From the first full answer on, mergeChanges emits updates itself. Before it, changes are
        // only stored.
        found->baselineKnown = true;
        Q_EMIT playerUpdated(id, snapshotOf(found->status, found->metadata));
    });
}

// The entry and any icon file it names are read on an artwork thread: a
// desktop file or icon path can name a pipe or a hung mount.
void MprisMediaPlayers::readDesktopEntry(const QString &id)
{
    auto get = QDBusMessage::createMethodCall(
        busNameOf(id), objectPath, propertiesInterface, QStringLiteral("Get"));
    get << rootInterface << QStringLiteral("DesktopEntry");
    // The owner at the time of the call is captured. The final callback stores the icon only if
    // the same owner still holds the id.
    call(get, [this, id, owner = m_players.value(id).owner](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        const QVariant value = plain(reply.arguments().constFirst());
        // Anything but a string becomes an empty string before the isPlainId check.
        const QString entry = value.typeId() == QMetaType::QString ? value.toString() : QString();
        if (!DesktopEntryIcon::isPlainId(entry))
            return;
        // resolve() runs on the loader's background thread. The second callback receives its
        // result.
        m_artwork.runInBackground<DesktopEntryIcon>([entry] { return DesktopEntryIcon::resolve(entry); },
            [this, id, owner](DesktopEntryIcon icon) {
                const auto found = m_players.find(id);
                if (found != m_players.end() && found->owner == owner)
                    found->icon = icon;
            });
    });
}

void MprisMediaPlayers::onPropertiesChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // PropertiesChanged carries the interface name, a dictionary of changed values and a list of
    // invalidated names. Only the Player interface is read.
    if (arguments.size() < 3 || arguments[0].toString() != playerInterface
        || arguments[1].userType() != qMetaTypeId<QDBusArgument>())
        return;
    const auto changedArgument = arguments[1].value<QDBusArgument>();
    if (changedArgument.currentSignature() != QLatin1String("a{sv}"))
        return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(changedArgument);
    const QStringList invalidated = plain(arguments[2]).toStringList();
    // One connection can own several names, so every id whose owner sent the signal gets the
    // change.
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        if (it->owner == message.service())
            mergeChanges(it.key(), changed, invalidated);
    }
}

void MprisMediaPlayers::mergeChanges(
    const QString &id, const QVariantMap &changed, const QStringList &invalidated)
{
    Player &player = m_players[id];
    const QString status = QStringLiteral("PlaybackStatus");
    const QString metadata = QStringLiteral("Metadata");
    if (changed.contains(status)) {
        player.status = plain(changed.value(status));
        player.statusChanged = true;
    }
    if (changed.contains(metadata)) {
        player.metadata = metadataOf(changed.value(metadata));
        player.metadataChanged = true;
    }
    // An invalidated status or metadata triggers a full read, which also clears both flags.
    // Otherwise an update is emitted only once the first full read has answered and one of the two
    // properties changed. Other properties, such as Volume, emit nothing.
    if (invalidated.contains(status) || invalidated.contains(metadata))
        readState(id);
    else if (player.baselineKnown && (changed.contains(status) || changed.contains(metadata)))
        Q_EMIT playerUpdated(id, snapshotOf(player.status, player.metadata));
}

MediaPlayerSnapshot MprisMediaPlayers::snapshotOf(const QVariant &status, const QVariantMap &metadata) const
{
    // A key that is missing from the metadata gives an invalid QVariant in its field.
    return {status, metadata.value(QStringLiteral("xesam:title")),
        metadata.value(QStringLiteral("xesam:artist")), metadata.value(QStringLiteral("xesam:album")),
        metadata.value(QStringLiteral("mpris:artUrl"))};
}

void MprisMediaPlayers::query(
    const QString &player, std::function<void(std::optional<MediaPlayerSnapshot>)> done)
{
    auto getAll = QDBusMessage::createMethodCall(
        busNameOf(player), objectPath, propertiesInterface, QStringLiteral("GetAll"));
    getAll << playerInterface;
    // The player need not be tracked. Any non-reply gives nullopt, while a reply without the
    // expected properties gives a snapshot with invalid fields.
    call(getAll, [this, done = std::move(done)](const QDBusMessage &reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            done(std::nullopt);
            return;
        }
        const QVariantMap properties = propertiesOf(reply);
        done(snapshotOf(plain(properties.value(QStringLiteral("PlaybackStatus"))),
            metadataOf(properties.value(QStringLiteral("Metadata")))));
    });
}

void MprisMediaPlayers::send(const QString &player, Command command, std::function<void(bool)> done)
{
    const auto message
        = QDBusMessage::createMethodCall(busNameOf(player), objectPath, playerInterface, methodOf(command));
    call(message, [done = std::move(done)](const QDBusMessage &reply) {
        // Success means that a reply message came back; an error or a time-out gives false.
        done(reply.type() == QDBusMessage::ReplyMessage);
    });
}

QImage MprisMediaPlayers::icon(const QString &player)
{
    const auto found = m_players.constFind(player);
    if (found == m_players.constEnd())
        return {};
    // A loaded image wins. With no theme name either, the stored image is returned, which may be
    // null.
    if (!found->icon.image.isNull() || found->icon.themeName.isEmpty())
        return found->icon.image;
    const QIcon icon = QIcon::fromTheme(found->icon.themeName);
    // The theme is looked up on every call and rendered at DesktopEntryIcon::iconSide.
    return icon.isNull() ? QImage() : icon.pixmap(DesktopEntryIcon::iconSide).toImage();
}

void MprisMediaPlayers::loadArtwork(const QUrl &url, std::function<void(QImage)> done)
{
    m_artwork.load(url, std::move(done));
}

void MprisMediaPlayers::cancelArtwork()
{
    m_artwork.cancel();
}
